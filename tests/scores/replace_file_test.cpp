// The save's replacing of "scores.dat" as every system does it: whatever stands at the temporary
// name ("scores.dat.new") is cleared away, the name only, and the save happens; a temporary file
// another program holds open for a moment is waited for; games saving at once each leave one whole
// table and no temporary file. These run on Linux and, built for Windows, under Wine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/scores/score_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using namespace score_files;

bool Save(const std::string& name) { return score_files::SaveTable(name); }

constexpr char kTemp[] = "scores.dat.new";

void LeftOverByAKilledSave() { std::ofstream(kTemp, std::ios::binary) << kVictimText; }
void ReadOnly() {
  LeftOverByAKilledSave();
  fs::permissions(kTemp, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}
void HardLinkToOutside() { fs::create_hard_link(kVictim, kTemp); }
void Folder() { fs::create_directory(kTemp); }

struct Planted {
  const char* what;
  void (*plant)();
  bool saved;  // the new table is in and the name is clear; else the old table and the folder stay
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.what; }

class PlantedTemp : public testing::TestWithParam<Planted> {};

TEST_P(PlantedTemp, IsClearedAwayNeverWrittenThrough) {
  testing_support::ScratchFolder folder(false);
  OldTableAndVictim();
  GetParam().plant();

  EXPECT_EQ(Save("New"), GetParam().saved);
  EXPECT_EQ(Read("scores.dat"), GetParam().saved ? Table("New") : kOld);
  EXPECT_EQ(Read(kVictim), kVictimText);
  EXPECT_EQ(fs::is_directory(fs::symlink_status(kTemp)), !GetParam().saved);
  if (GetParam().saved) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(kTemp)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlantedTemp,
    testing::Values(Planted{"left_over_by_a_killed_save", LeftOverByAKilledSave, true},
                    Planted{"read_only", ReadOnly, true},
                    Planted{"hard_link_to_outside", HardLinkToOutside, true},
                    Planted{"folder", Folder, false}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.what); });

// Another program holds the temporary file open for a moment (on Windows that keeps it from being
// deleted): the save waits for it, then saves.
TEST(ScoreSaveWaits, ForATemporaryFileHeldOpenForAMoment) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  std::ofstream held(kTemp, std::ios::binary);
  held << kVictimText << std::flush;
  std::atomic<bool> saved{false};
  std::thread saver([&] { saved = Save("New"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  held.close();
  saver.join();
  EXPECT_TRUE(saved);
  EXPECT_EQ(Read("scores.dat"), Table("New"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(kTemp)));
}

// Games saving at the same moment each leave one whole table, never a mix, and no other file.
TEST(ScoreSaveAtOnce, LeavesOneWholeTable) {
  testing_support::ScratchFolder folder(false);
  const std::vector<std::string> players = {"Ann", "Bob", "Cy", "Di"};
  std::set<std::string> whole;
  for (const std::string& name : players) whole.insert(Table(name));

  std::atomic<int> failed{0};
  std::vector<std::thread> games;
  for (const std::string& name : players) {
    games.emplace_back([&, name] {
      for (int round = 0; round < 20; ++round) {
        if (!Save(name)) ++failed;
      }
    });
  }
  // Meanwhile games starting up read the table, again and again (whenever it can be opened).
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) {
      const std::string table = Read("scores.dat");
      if (!table.empty()) {
        EXPECT_EQ(whole.count(table), 1u) << table;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  for (std::thread& game : games) game.join();
  done = true;
  reader.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(whole.count(Read("scores.dat")), 1u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(kTemp)));
}

}  // namespace
