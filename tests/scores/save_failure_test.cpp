// A save of the score file that fails or is cut short leaves the previous file exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "scores/line_file.h"
#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

enum class RenameFault { None, Crash, Fail };
RenameFault g_renameFault = RenameFault::None;
constexpr int kCrashed = 42;

}  // namespace

// Stands in for the C library's rename in this test program, so that a save can be stopped right
// after its temporary file was written, as a crash or a failing file system would stop it.
extern "C" int rename(const char* from, const char* to) noexcept {
  if (g_renameFault == RenameFault::Crash) _exit(kCrashed);
  if (g_renameFault == RenameFault::Fail) {
    errno = EIO;
    return -1;
  }
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

namespace fs = std::filesystem;

using score_files::kOld;
using score_files::Read;

bool SaveNewTable() {
  CLineFile file;
  file.SetCount(5);
  for (size_t k = 0; k < 5; ++k) file.SetLine(k, "New\t" + std::to_string(k));
  return file.Save("scores.dat");
}

// Each runs in the child process, before the save.
void AsAPlayer() {
  if (geteuid() == 0) {  // root writes anywhere: become nobody for this process
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
  }
}

void DiskFullWhileWriting() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{20, 20};  // bytes any file may hold
  setrlimit(RLIMIT_FSIZE, &limit);
}

void CrashBeforeReplacing() { g_renameFault = RenameFault::Crash; }
void ReplacingFails() { g_renameFault = RenameFault::Fail; }

struct SaveFault {
  const char* what;
  void (*inChild)();
  mode_t folderMode;
  mode_t fileMode;
  int exitCode;          // the child's: 0 when the save reported failure
  bool newContentInTemp;  // a temporary file with the whole new table stays behind
};

// Names the case in test output.
void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.what; }

class ScoreSaveFault : public testing::TestWithParam<SaveFault> {};

TEST_P(ScoreSaveFault, LeavesTheOldFileUntouched) {
  testing::FLAGS_gtest_death_test_style = "fast";
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  fs::permissions("scores.dat", static_cast<fs::perms>(GetParam().fileMode));
  fs::permissions(folder.Path(), static_cast<fs::perms>(GetParam().folderMode));

  EXPECT_EXIT(
      {
        GetParam().inChild();
        _exit(SaveNewTable() ? 1 : 0);
      },
      testing::ExitedWithCode(GetParam().exitCode), "");

  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_EQ(Read("scores.dat"), kOld);
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    if (entry.path().filename() != "scores.dat") others.push_back(Read(entry.path()));
  if (GetParam().newContentInTemp) {
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0], "New\t0\r\nNew\t1\r\nNew\t2\r\nNew\t3\r\nNew\t4\r\n");
  } else {
    EXPECT_TRUE(others.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScoreSaveFault,
    testing::Values(
        SaveFault{"folder_and_file_not_writable", AsAPlayer, 0555, 0444, 0, false},
        SaveFault{"file_not_writable", AsAPlayer, 0777, 0444, 0, false},
        SaveFault{"disk_full_while_writing", DiskFullWhileWriting, 0700, 0644, 0, false},
        SaveFault{"crash_before_replacing", CrashBeforeReplacing, 0700, 0644, kCrashed, true},
        SaveFault{"replacing_fails", ReplacingFails, 0700, 0644, 0, false}),
    [](const testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.what); });

TEST(ScoreSave, AKilledSavesTemporaryFileIsGoneAfterTheNextSave) {
  testing::FLAGS_gtest_death_test_style = "fast";
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  EXPECT_EXIT(
      {
        CrashBeforeReplacing();
        SaveNewTable();
      },
      testing::ExitedWithCode(kCrashed), "");

  ASSERT_TRUE(SaveNewTable());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"scores.dat"});
  EXPECT_EQ(Read("scores.dat"), "New\t0\r\nNew\t1\r\nNew\t2\r\nNew\t3\r\nNew\t4\r\n");
}

TEST(ScoreSave, ReplacesTheOldFileAndKeepsItsPermissions) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  fs::permissions("scores.dat", static_cast<fs::perms>(0640));
  ASSERT_TRUE(SaveNewTable());
  EXPECT_EQ(Read("scores.dat"), "New\t0\r\nNew\t1\r\nNew\t2\r\nNew\t3\r\nNew\t4\r\n");
  EXPECT_EQ(fs::status("scores.dat").permissions(), static_cast<fs::perms>(0640));
}

}  // namespace
