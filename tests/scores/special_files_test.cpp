// Reading "scores.dat" when it is something other than a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "game/game.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::ScratchFolder;

// Anything that is no regular file reads as a missing file, at once: a FIFO no game writes, an
// endless device, a folder.
TEST(ScoreFile, WhatIsNoRegularFileLeavesTheTableCleared) {
  for (const char* what : {"fifo", "device", "folder"}) {
    ScratchFolder folder(false);
    if (what == std::string("fifo")) {
      ASSERT_EQ(mkfifo("scores.dat", 0600), 0);
    }
    if (what == std::string("device")) std::filesystem::create_symlink("/dev/zero", "scores.dat");
    if (what == std::string("folder")) std::filesystem::create_directory("scores.dat");
    CGame game;
    game.m_scores[2] = {"stale", 7};
    game.LoadScores();
    for (const ScoreEntry& entry : game.m_scores) {
      EXPECT_EQ(entry.strName, kPlaceholderName) << what;
      EXPECT_EQ(entry.nScore, 0) << what;
    }
  }
}

}  // namespace
