// The uninstaller's list of the game's files against the build's list of what it ships
// (game-files.txt), both ways: every shipped file goes but those the uninstaller leaves to the
// uninstall command (itself, and on Windows the fonts and the licences), and nothing else goes but
// the player's score table. A name that stayed in the list after the game stopped shipping it
// would delete a player's file of that name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "uninstall/game_files.h"

namespace {

TEST(RemovalList, IsWhatTheGameShipsButWhatTheUninstallerLeavesThenTheScoreTable) {
  std::ifstream list(BOOMVALE_GAME_FILES);
  ASSERT_TRUE(list) << "no " << BOOMVALE_GAME_FILES;
  const std::set<std::string> left = {"uninstaller", "font", "licences"};
  std::vector<std::string> expected;
  std::string kind, name;
  while (list >> kind >> name) {
    if (!left.count(kind)) expected.push_back(name);
  }
  ASSERT_FALSE(expected.empty());
  expected.push_back("scores.dat");
  EXPECT_EQ(std::vector<std::string>(uninst::kGameFiles.begin(), uninst::kGameFiles.end()),
            expected);
}

}  // namespace
