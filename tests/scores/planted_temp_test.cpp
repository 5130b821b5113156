// Whatever stands at the save's temporary name ("scores.dat.new") before a save, as only POSIX
// systems make it (the cases every system shares are in replace_file_test.cpp): the save never
// writes into it nor through it, and never waits on it for long.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "scores/line_file.h"
#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

namespace fs = std::filesystem;

using score_files::kOld;
using score_files::Read;

constexpr char kTemp[] = "scores.dat.new";
constexpr char kVictim[] = "outside/victim.txt";  // a file outside the game's folder
constexpr char kVictimText[] = "not the game's\n";
const std::string kNew = "New\t0\r\nNew\t1\r\nNew\t2\r\nNew\t3\r\nNew\t4\r\n";

bool SaveNewTable() {
  CLineFile file;
  file.SetCount(5);
  for (size_t k = 0; k < 5; ++k) file.SetLine(k, "New\t" + std::to_string(k));
  return file.Save("scores.dat");
}

void SymlinkToOutside() { fs::create_symlink(fs::absolute(kVictim), kTemp); }
void SymlinkToNothing() { fs::create_symlink(fs::absolute("outside/made.txt"), kTemp); }
void Fifo() { ASSERT_EQ(mkfifo(kTemp, 0600), 0); }
void OtherPlayersFile() {
  std::ofstream(kTemp, std::ios::binary) << kVictimText;
  ASSERT_EQ(chown(kTemp, 65534, 65534), 0) << "the test runs as root";
}
void LeftOverByAKilledSave() { std::ofstream(kTemp, std::ios::binary) << kVictimText; }

struct Planted {
  const char* what;
  void (*plant)();
  bool saved;        // the new table is in; else the old one stays
  bool folderStays;  // the folder at the temporary name is left as it was
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.what; }

class PlantedTemp : public testing::TestWithParam<Planted> {};

TEST_P(PlantedTemp, IsReplacedNeverWrittenThrough) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  fs::create_directory("outside");
  std::ofstream(kVictim, std::ios::binary) << kVictimText;
  GetParam().plant();
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(SaveNewTable(), GetParam().saved);
  EXPECT_EQ(Read("scores.dat"), GetParam().saved ? kNew : kOld);
  EXPECT_EQ(Read(kVictim), kVictimText);
  EXPECT_FALSE(fs::exists("outside/made.txt"));
  EXPECT_EQ(fs::is_directory(fs::symlink_status(kTemp)), GetParam().folderStays);
  if (!GetParam().folderStays) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(kTemp)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlantedTemp,
    testing::Values(Planted{"symlink_to_outside", SymlinkToOutside, true, false},
                    Planted{"symlink_to_nothing", SymlinkToNothing, true, false},
                    Planted{"fifo", Fifo, true, false},
                    Planted{"other_players_file", OtherPlayersFile, true, false}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.what); });

// Runs a save in a child process and tells how it ended: 0 saved, 1 failed, -1 still running
// after a minute (then killed: the save hung).
int SaveInChild() {
  const pid_t saver = fork();
  if (saver == 0) _exit(SaveNewTable() ? 0 : 1);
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

struct HeldLock {
  const char* what;
  const char* locked;  // the path whose lock another program holds and never lets go
  int result;          // SaveInChild's
};

void PrintTo(const HeldLock& c, std::ostream* os) { *os << c.what; }

class HeldLockOnSave : public testing::TestWithParam<HeldLock> {};

// A lock on what stands at the temporary name is no save's (it is cleared away regardless); one
// on the folder is waited for a while, then the old table stays.
TEST_P(HeldLockOnSave, NeverHangsTheSave) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  LeftOverByAKilledSave();
  const int held = open(GetParam().locked, O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  const int result = SaveInChild();
  close(held);
  ASSERT_NE(result, -1) << "the save hung on the held lock";
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(Read("scores.dat"), result == 0 ? kNew : kOld);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, HeldLockOnSave,
    testing::Values(HeldLock{"on_the_temporary_file", kTemp, 0},
                    HeldLock{"on_the_folder", ".", 1}),
    [](const testing::TestParamInfo<HeldLock>& info) { return std::string(info.param.what); });

}  // namespace
