/*
 * Helpers for the uninstaller's tests: small file reads and writes, and a fake game folder built
 * from the build's list of shipped files. Child processes are started with fork and execve, and
 * waited on by polling until a deadline. RunProgram chains Spawn and WaitExit and kills a child
 * that runs past 60 seconds.
 */
#include "tests/support/test_env.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> ListFolder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool Exists(const fs::path& path) {
  struct stat info;
  // lstat looks at a link itself rather than its target, so a link whose target is gone still
  // counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

fs::path ShippedFileList() { return BOOMVALE_GAME_FILES; }

const std::vector<ShippedFile>& ShippedFiles() {
  // The list is read once, on first use, and kept for the program's life; each entry is a kind
  // then a name, separated by whitespace. An empty or unreadable list throws, so tests never run
  // over no files at all.
  static const std::vector<ShippedFile> files = [] {
    std::vector<ShippedFile> read;
    std::ifstream list(ShippedFileList());
    ShippedFile file;
    while (list >> file.kind >> file.name) read.push_back(file);
    if (read.empty()) throw std::runtime_error("no game files listed in " + ShippedFileList().string());
    return read;
  }();
  return files;
}

void MakeFakeGame(const fs::path& folder) {
  for (const auto& file : ShippedFiles()) {
    WriteFile(folder / file.name);
    if (file.kind == "program" || file.kind == "uninstaller") {
      // Programs and uninstallers get owner read, write and execute permission so they can be run.
      fs::permissions(folder / file.name, fs::perms::owner_all);
    }
  }
  // The list goes beside the folder, in its parent, not inside it.
  fs::copy_file(ShippedFileList(), folder.parent_path() / "game-files.txt",
                fs::copy_options::overwrite_existing);
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const fs::path& workFolder, const fs::path& outputFile) {
  // A sanitized build's settings (suppressions above all) reach its children too.
  std::vector<std::string> fullEnv = env;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = getenv(name)) fullEnv.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> args, vars;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const auto& v : fullEnv) vars.push_back(const_cast<char*>(v.c_str()));
  args.push_back(nullptr);
  vars.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!outputFile.empty()) {
      int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
    }
    // execve does not search PATH, so argv[0] must be a path. A failed chdir or exec ends the
    // child with 127.
    if (chdir(workFolder.c_str()) == 0) execve(args[0], args.data(), vars.data());
    _exit(127);
  }
  return pid;
}

int WaitExit(pid_t pid, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // A child killed by a signal reports 128 plus that signal, as a shell does: SIGKILL gives
      // 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const fs::path& workFolder, const fs::path& outputFile) {
  pid_t pid = Spawn(argv, env, workFolder, outputFile);
  int code = WaitExit(pid, 60000);
  if (code < 0) {
    // On timeout the child is killed and then reaped, so no zombie is left; the caller still gets
    // -1.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return code;
}

std::string ProgramOnPath(const std::string& name) {
  const char* path = getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty PATH entry stands for the current folder, as it does for a shell.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return candidate;
  }
  return "";
}

std::string SourceDir() { return BOOMVALE_SOURCE_DIR; }
