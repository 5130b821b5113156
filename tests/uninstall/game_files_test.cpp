// The build's list of the game's files (game-files.txt) against the game folder it built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/test_env.h"

namespace {

// Everything the build put into the game folder is listed, and nothing else.
TEST(GameFiles, TheListIsWhatTheGameFolderHolds) {
  const char* folder = std::getenv("BOOMVALE_GAME_DIR");
  ASSERT_NE(folder, nullptr);
  std::vector<std::string> listed;
  for (const auto& file : ShippedFiles()) listed.push_back(file.name);
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> built = ListFolder(folder);
  // Tests that play in the game folder leave the player's files there.
  for (const char* own : {"scores.dat", "gamecontrollerdb.txt"}) {
    built.erase(std::remove(built.begin(), built.end(), own), built.end());
  }
  EXPECT_EQ(built, listed);
}

}  // namespace
