// The lock that the saves of one score file take turns on: a file of the player's own beside it
// ("scores.dat.lock", mode 0600) that nobody else may open. Nothing another user plants at its name
// or locks elsewhere stops a save, and a save that cannot be made says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "game/game.h"
#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/prerequisite.h"

namespace {

namespace fs = std::filesystem;

using namespace score_files;

constexpr char kLock[] = "scores.dat.lock";
constexpr uid_t kNobody = 65534;

// Runs a save in a child process and tells how it ended: 0 saved, 1 failed, -1 still running
// after a minute (then killed: the save hung).
int SaveInChild() {
  const pid_t saver = fork();
  if (saver == 0) _exit(SaveTable("New") ? 0 : 1);
  if (saver < 0) return -1;
  int status = 0;
  pid_t ended = 0;
  for (int polls = 0; polls < 600 && ended == 0; ++polls) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ended = waitpid(saver, &status, WNOHANG);
  }
  if (ended != 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(saver, SIGKILL);
  waitpid(saver, &status, 0);
  return -1;
}

// Takes `path`'s lock for as long as the returned descriptor stays open; -1 when it cannot be
// opened.
int HoldLock(const char* path) {
  const int held = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (held >= 0) {
    EXPECT_EQ(flock(held, LOCK_EX), 0);
  }
  return held;
}

// What stands at the lock file's name before the save.
void Nothing() {}
void SymlinkToOutside() { fs::create_symlink(fs::absolute(kVictim), kLock); }
void SymlinkToNothing() { fs::create_symlink(fs::absolute(kNowhere), kLock); }
void Fifo() { ASSERT_EQ(mkfifo(kLock, 0600), 0); }
void OtherUsersFile() {
  std::ofstream(kLock, std::ios::binary) << kVictimText;
  ASSERT_EQ(chown(kLock, kNobody, kNobody), 0);
}
void OwnFileOthersMayOpen() {
  std::ofstream(kLock, std::ios::binary).flush();
  fs::permissions(kLock, static_cast<fs::perms>(0644));
}
void Folder() { fs::create_directory(kLock); }

struct Planted {
  const char* what;
  void (*plant)();
  bool anotherUser;  // planted as another user would, which takes root
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.what; }

class PlantedLock : public testing::TestWithParam<Planted> {};

// Whoever planted it holds its lock too: the save neither waits for it nor follows it, and leaves
// a lock file of the player's own that nobody else may open (a folder stays, and the score file
// itself is locked instead).
TEST_P(PlantedLock, NeitherStopsTheSaveNorIsFollowed) {
  if (GetParam().anotherUser) {
    REQUIRE_PREREQUISITE(geteuid() == 0, "root, to make a file another user owns");
  }
  testing_support::ScratchFolder folder(false);
  OldTableAndVictim();
  GetParam().plant();
  ASSERT_FALSE(HasFatalFailure());
  const int held = HoldLock(kLock);

  const int result = SaveInChild();
  if (held >= 0) close(held);
  ASSERT_NE(result, -1) << "the save hung";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Read("scores.dat"), Table("New"));
  EXPECT_EQ(Read(kVictim), kVictimText);
  EXPECT_FALSE(fs::exists(kNowhere));
  struct stat lock;
  ASSERT_EQ(lstat(kLock, &lock), 0);
  if (GetParam().plant == Folder) {
    EXPECT_TRUE(S_ISDIR(lock.st_mode));
  } else {
    EXPECT_TRUE(S_ISREG(lock.st_mode));
    EXPECT_EQ(lock.st_uid, geteuid());
    EXPECT_EQ(lock.st_mode & 07777, 0600u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlantedLock,
    testing::Values(Planted{"nothing_yet", Nothing, false},
                    Planted{"symlink_to_outside", SymlinkToOutside, false},
                    Planted{"symlink_to_nothing", SymlinkToNothing, false},
                    Planted{"fifo", Fifo, false},
                    Planted{"other_users_file", OtherUsersFile, true},
                    Planted{"own_file_others_may_open", OwnFileOthersMayOpen, false},
                    Planted{"folder", Folder, false}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.what); });

struct HeldLock {
  const char* what;
  const char* locked;  // what another program holds the lock of and never lets go
  int result;          // SaveInChild's
};

void PrintTo(const HeldLock& c, std::ostream* os) { *os << c.what; }

class HeldLockOnSave : public testing::TestWithParam<HeldLock> {};

// Only a lock on the lock file is a save's (another game of the player's): it is waited for a
// while, then the old table stays. Anyone may lock the folder or the score file: that changes
// nothing, and what stands at the temporary name is cleared away regardless.
TEST_P(HeldLockOnSave, NeverHangsTheSave) {
  testing_support::ScratchFolder folder(false);
  ASSERT_TRUE(SaveTable("Old"));  // which leaves its lock file
  std::ofstream("scores.dat.new", std::ios::binary) << kOld;  // left by a killed save
  const int held = HoldLock(GetParam().locked);
  ASSERT_GE(held, 0);

  const int result = SaveInChild();
  close(held);
  ASSERT_NE(result, -1) << "the save hung on the held lock";
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(Read("scores.dat"), result == 0 ? Table("New") : Table("Old"));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, HeldLockOnSave,
    testing::Values(HeldLock{"on_the_temporary_file", "scores.dat.new", 0},
                    HeldLock{"on_the_folder", ".", 0},
                    HeldLock{"on_the_score_file", "scores.dat", 0},
                    HeldLock{"on_the_lock_file", kLock, 1}),
    [](const testing::TestParamInfo<HeldLock>& info) { return std::string(info.param.what); });

// At exit, a save that cannot be made keeps the old table and tells the player why.
TEST(ScoreSaveLock, ASaveThatCannotBeMadeSaysSo) {
  testing::FLAGS_gtest_death_test_style = "fast";
  testing_support::ScratchFolder folder(false);
  ASSERT_TRUE(SaveTable("Old"));
  const int held = HoldLock(kLock);
  ASSERT_GE(held, 0);

  EXPECT_EXIT(
      {
        CGame game;
        game.LoadScores();
        game.ClearScores();
        game.SaveScores();
        _exit(0);
      },
      testing::ExitedWithCode(0),
      ": the score table could not be saved: scores.dat.lock is held by another program\n$");
  close(held);
  EXPECT_EQ(Read("scores.dat"), Table("Old"));
}

}  // namespace
