// Files and child processes for the uninstaller's tests: a temporary HOME with the XDG
// variables pointing inside it, and programs run in it with a chosen environment and working
// folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

using testing_support::ScratchFolder;

void WriteFile(const fs::path& path, const std::string& content = "x");
std::string ReadFile(const fs::path& path);
// The names in `folder`, sorted; links are listed, not followed.
std::vector<std::string> ListFolder(const fs::path& folder);
bool Exists(const fs::path& path);  // true for a dangling link too

// The files the game ships with, as the build listed them in game-files.txt.
struct ShippedFile {
  std::string kind;  // program, uninstaller, library, icon or asset
  std::string name;
};
const std::vector<ShippedFile>& ShippedFiles();
fs::path ShippedFileList();
// A folder that looks like a built game: every shipped file, with the build's list beside it.
void MakeFakeGame(const fs::path& folder);

// Runs argv[0] (a path) in `workFolder` with `env` as its environment, plus the sanitizers'
// settings; output goes to `outputFile` when given.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const fs::path& workFolder, const fs::path& outputFile = {});
// The exit code (128 + signal when killed), or -1 when it has not ended within `timeoutMs`.
int WaitExit(pid_t pid, int timeoutMs);
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const fs::path& workFolder, const fs::path& outputFile = {});

// Where a shell would find the program `name` on PATH; "" when it is on none of its folders.
std::string ProgramOnPath(const std::string& name);

std::string SourceDir();  // the repository, for scripts/install.sh
