// The display going away under a game whose table holds a new entry: the X server dies, or a
// window manager destroys the game's window outright. Either way the entry reaches the file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/game_session.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Five results below zero, so that even a final score of 0 makes the table.
const std::string kOldScores = "Old1\t-1\r\nOld2\t-2\r\nOld3\t-3\r\nOld4\t-4\r\nOld5\t-5\r\n";

void ServerDies(GameSession& game) { game.X().Crash(); }
void WindowDestroyed(GameSession& game) { EXPECT_TRUE(game.X().DestroyWindow(game.Window())); }

// The table gets a new entry, "Quill", then `loss` happens; the game must end with `exitCode` and
// the entry must be in the file.
void SavesTheNewEntry(void (*loss)(GameSession&), int exitCode) {
  GameSession game;
  if (!game.Ready()) GTEST_SKIP() << "no Xvfb, xdotool or game";
  std::ofstream(game.Folder() / "scores.dat", std::ios::binary) << kOldScores;
  ASSERT_NE(game.Start(), 0u) << game.Log();
  Wait(1000);
  ASSERT_TRUE(game.ReachNameEntry()) << game.Log();
  ASSERT_TRUE(game.Type("Quill"));
  ASSERT_TRUE(game.Key("Return"));
  for (int i = 0; i < 100 && game.X().HasWindow("Enter Your Name"); ++i) Wait(100);
  ASSERT_FALSE(game.X().HasWindow("Enter Your Name")) << "the name was not taken";
  Wait(500);

  loss(game);
  ASSERT_EQ(game.WaitExit(15000), exitCode) << game.Log();
  const std::string saved = ReadFile(game.Folder() / "scores.dat");
  EXPECT_NE(saved.find("Quill\t"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Old5"), std::string::npos) << saved;
}

// A lost server is a failure: exit code 1, but the table is saved first.
TEST(DisplayLoss, TheServerDiesUnderTheGame) { SavesTheNewEntry(ServerDies, 1); }
// A window destroyed by the desktop is closed, as its close box would close it.
TEST(DisplayLoss, AnotherClientDestroysTheGameWindow) { SavesTheNewEntry(WindowDestroyed, 0); }

}  // namespace
