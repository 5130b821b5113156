// A save of the score file keeps the file's own rules: its links, who may write it, and one whole
// table when several games save at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

namespace fs = std::filesystem;

using namespace score_files;

// The folder's entries, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> kFileAndLock = {"scores.dat", "scores.dat.lock"};
const std::vector<std::string> kNothing;

TEST(ScoreSaveRules, ALinkedFileIsSavedToItsTargetAndStaysALink) {
  testing_support::ScratchFolder folder(false);
  fs::create_directory("shared");
  std::ofstream("shared/real.dat", std::ios::binary) << kOld;
  fs::create_symlink("shared/real.dat", "scores.dat");

  ASSERT_TRUE(SaveTable("New"));
  EXPECT_TRUE(fs::is_symlink("scores.dat"));
  EXPECT_EQ(fs::read_symlink("scores.dat"), "shared/real.dat");
  EXPECT_EQ(Read("shared/real.dat"), Table("New"));
  EXPECT_EQ(Names(folder.Path()).size(), 2u);  // the link and its folder
  // The saves' lock file is the target's neighbour.
  EXPECT_EQ(Names("shared"), (std::vector<std::string>{"real.dat", "real.dat.lock"}));
}

// A shared install: the player may write the score file but create nothing in its folder, even
// where a writable temporary file was left there.
TEST(ScoreSaveRules, AWritableFileInAFolderThatTakesNoNewFileIsSavedInPlace) {
  testing::FLAGS_gtest_death_test_style = "fast";
  for (bool leftoverTemp : {false, true}) {
    SCOPED_TRACE(leftoverTemp ? "with a leftover temporary file" : "alone");
    testing_support::ScratchFolder folder(false);
    std::ofstream("scores.dat", std::ios::binary) << kOld << "and a longer tail than the new table";
    fs::permissions("scores.dat", static_cast<fs::perms>(0666));
    std::vector<std::string> names = {"scores.dat"};
    if (leftoverTemp) {
      std::ofstream("scores.dat.new", std::ios::binary) << kOld;
      fs::permissions("scores.dat.new", static_cast<fs::perms>(0666));
      names.push_back("scores.dat.new");
    }
    fs::permissions(folder.Path(), static_cast<fs::perms>(0555));

    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
          _exit(SaveTable("New") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(Read("scores.dat"), Table("New"));
    EXPECT_EQ(Names(folder.Path()), names);
  }
}

// Nothing is made beside it either, when a link names it elsewhere (as a link to /dev/zero would).
TEST(ScoreSaveRules, SomethingThatIsNoRegularFileIsLeftAlone) {
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "linked" : "in the folder");
    testing_support::ScratchFolder folder(false);
    fs::create_directory("outside");
    const char* fifo = linked ? "outside/pipe" : "scores.dat";
    ASSERT_EQ(mkfifo(fifo, 0600), 0);
    if (linked) fs::create_symlink("outside/pipe", "scores.dat");

    EXPECT_FALSE(SaveTable("New"));
    struct stat info;
    ASSERT_EQ(lstat(fifo, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"outside", "scores.dat"}));
    EXPECT_EQ(Names("outside"), linked ? std::vector<std::string>{"pipe"} : kNothing);
  }
}

// Games saving at the same moment each leave one whole table, never a mix, and no other file.
TEST(ScoreSaveRules, GamesSavingAtOnceLeaveOneWholeTable) {
  testing_support::ScratchFolder folder(false);
  const std::vector<std::string> players = {"Ann", "Bob", "Cy", "Di"};
  std::set<std::string> whole;
  for (const std::string& name : players) whole.insert(Table(name));

  for (int round = 0; round < 30; ++round) {
    const bool saved = score_files::SaveAtOnce(
        static_cast<int>(players.size()), [](int) {},
        [&players](int player) { return SaveTable(players[player]); },
        [&whole] {
          if (fs::exists("scores.dat")) {
            EXPECT_EQ(whole.count(Read("scores.dat")), 1u);
          }
        });
    EXPECT_TRUE(saved) << "round " << round;
  }
  EXPECT_EQ(whole.count(Read("scores.dat")), 1u);
  EXPECT_EQ(Names(folder.Path()), kFileAndLock);
}

}  // namespace
