// A save of the score file that fails or is cut short leaves the previous file exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "game/game.h"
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

using namespace score_files;

// Each runs in the child process, before the save.
void AsAPlayer() {
  if (geteuid() == 0) {  // root writes anywhere: become nobody for this process
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
  }
}

// A disk with room for `bytes` in any one file: beyond, a write fails (EFBIG) as on a full disk.
void DiskFull(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Room again, for the report of what failed.
void DiskFreed() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

void DiskFullWhileWriting() { DiskFull(20); }

void CrashBeforeReplacing() { g_renameFault = RenameFault::Crash; }
void ReplacingFails() { g_renameFault = RenameFault::Fail; }

struct SaveFault {
  const char* what;
  void (*inChild)();
  mode_t folderMode;
  mode_t fileMode;
  int exitCode;          // the child's: 0 when the save reported failure
  bool newContentInTemp;  // a temporary file with the whole new table stays behind
  const char* reason;     // what the failed save says, as a regular expression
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
        std::string failure;
        const bool saved = SaveTable("New", failure);
        DiskFreed();
        std::fprintf(stderr, "%s\n", failure.c_str());
        _exit(saved ? 1 : 0);
      },
      testing::ExitedWithCode(GetParam().exitCode), GetParam().reason);

  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_EQ(Read("scores.dat"), kOld);
  // Besides the saves' lock file, made where the folder takes it.
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const fs::path name = entry.path().filename();
    if (name != "scores.dat" && name != "scores.dat.lock") others.push_back(Read(entry.path()));
  }
  if (GetParam().newContentInTemp) {
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0], Table("New"));
  } else {
    EXPECT_TRUE(others.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScoreSaveFault,
    testing::Values(
        SaveFault{"folder_and_file_not_writable", AsAPlayer, 0555, 0444, 0, false,
                  "^scores.dat: Permission denied\n$"},
        SaveFault{"file_not_writable", AsAPlayer, 0777, 0444, 0, false,
                  "^scores.dat: Permission denied\n$"},
        SaveFault{"disk_full_while_writing", DiskFullWhileWriting, 0700, 0644, 0, false,
                  "^scores.dat.new: File too large\n$"},
        SaveFault{"crash_before_replacing", CrashBeforeReplacing, 0700, 0644, kCrashed, true,
                  "^$"},
        SaveFault{"replacing_fails", ReplacingFails, 0700, 0644, 0, false,
                  "^scores.dat.new: Input/output error\n$"}),
    [](const testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.what); });

TEST(ScoreSave, AKilledSavesTemporaryFileIsGoneAfterTheNextSave) {
  testing::FLAGS_gtest_death_test_style = "fast";
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  EXPECT_EXIT(
      {
        CrashBeforeReplacing();
        SaveTable("New");
      },
      testing::ExitedWithCode(kCrashed), "");

  ASSERT_TRUE(SaveTable("New"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"scores.dat", "scores.dat.lock"}));
  EXPECT_EQ(Read("scores.dat"), Table("New"));
}

// A shared install's score file, rewritten in place, on a disk too full for the new table: the
// old table stays whole, and the player is told.
TEST(ScoreSave, InPlaceOnAFullDiskKeepsTheOldTableAndSaysSo) {
  testing::FLAGS_gtest_death_test_style = "fast";
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  fs::permissions("scores.dat", static_cast<fs::perms>(0666));
  fs::permissions(folder.Path(), static_cast<fs::perms>(0555));

  EXPECT_EXIT(
      {
        AsAPlayer();
        DiskFull(4096);
        CGame game;
        game.LoadScores();
        // Five names of 1000 characters: a table of about 5 KiB.
        for (int k = 0; k < 5; ++k)
          game.m_scoreChanges.Entered({std::string(1000, static_cast<char>('a' + k)), 500 - k});
        game.SaveScores();
        _exit(0);
      },
      testing::ExitedWithCode(0),
      ": the score table could not be saved: scores.dat: File too large\n$");

  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_EQ(Read("scores.dat"), kOld);
}

TEST(ScoreSave, ReplacesTheOldFileAndKeepsItsPermissions) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  fs::permissions("scores.dat", static_cast<fs::perms>(0640));
  ASSERT_TRUE(SaveTable("New"));
  EXPECT_EQ(Read("scores.dat"), Table("New"));
  EXPECT_EQ(fs::status("scores.dat").permissions(), static_cast<fs::perms>(0640));
}

}  // namespace
