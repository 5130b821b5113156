// The build's list of the game's files (game-files.txt) against the game folder it built and
// against the uninstaller's own list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/test_env.h"
#include "uninstall/places.h"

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

// Whatever the install copies, the uninstaller takes away again: every shipped file but the
// uninstaller itself, which stays to be run again (the player's scores.dat is no shipped file).
TEST(GameFiles, TheUninstallerRemovesEveryShippedFileButItself) {
  for (const auto& file : ShippedFiles()) {
    if (file.kind == "uninstaller") continue;
    const auto& removed = uninst::kGameFiles;
    EXPECT_NE(std::find_if(removed.begin(), removed.end(),
                           [&](const char* name) { return file.name == name; }),
              removed.end())
        << file.name << " is shipped but the uninstaller leaves it behind";
  }
}

}  // namespace
