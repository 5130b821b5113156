// Whatever stands at the save's temporary name ("scores.dat.new") before a save, as only POSIX
// systems make it (what every system shares is in replace_file_test.cpp): the save never writes
// into it nor through it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

namespace fs = std::filesystem;

using namespace score_files;

constexpr char kTemp[] = "scores.dat.new";
const std::string kNew = Table("New");

void SymlinkToOutside() { fs::create_symlink(fs::absolute(kVictim), kTemp); }
void SymlinkToNothing() { fs::create_symlink(fs::absolute(kNowhere), kTemp); }
void Fifo() { ASSERT_EQ(mkfifo(kTemp, 0600), 0); }
void OtherPlayersFile() {
  std::ofstream(kTemp, std::ios::binary) << kVictimText;
  ASSERT_EQ(chown(kTemp, 65534, 65534), 0) << "the test runs as root";
}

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
  OldTableAndVictim();
  GetParam().plant();
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(SaveTable("New"), GetParam().saved);
  EXPECT_EQ(Read("scores.dat"), GetParam().saved ? kNew : kOld);
  EXPECT_EQ(Read(kVictim), kVictimText);
  EXPECT_FALSE(fs::exists(kNowhere));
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

}  // namespace
