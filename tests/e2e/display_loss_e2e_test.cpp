// The display going away under a game whose table holds a new entry: the X server dies, or a
// window manager destroys the game's window outright. Either way the entry reaches the file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Five results below zero, so that even a final score of 0 makes the table.
const std::string kOldScores = "Old1\t-1\r\nOld2\t-2\r\nOld3\t-3\r\nOld4\t-4\r\nOld5\t-5\r\n";

void ServerDies(GameSession& game) { game.X().Crash(); }
void WindowDestroyed(GameSession& game) { EXPECT_TRUE(game.X().DestroyWindow(game.Window())); }

// The table gets a new entry, "Quill" typed in the name box and, with `confirm`, taken with
// Enter; then `loss` happens. The game must end with `exitCode` and the file hold `savedName`'s
// entry in the place the new score earned.
void SavesTheNewEntry(void (*loss)(GameSession&), int exitCode, bool confirm,
                      const std::string& savedName) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  std::ofstream(game.Folder() / "scores.dat", std::ios::binary) << kOldScores;
  ASSERT_NE(game.Start(), 0u) << game.Log();
  Wait(1000);
  ASSERT_TRUE(game.ReachNameEntry()) << game.Log();
  ASSERT_TRUE(game.Type("Quill"));
  if (confirm) {
    ASSERT_TRUE(game.Key("Return"));
    for (int i = 0; i < 100 && game.X().HasWindow("Enter Your Name"); ++i) Wait(100);
    ASSERT_FALSE(game.X().HasWindow("Enter Your Name")) << "the name was not taken";
  }
  Wait(500);

  loss(game);
  ASSERT_EQ(game.WaitExit(15000), exitCode) << game.Log();
  const std::string saved = ReadFile(game.Folder() / "scores.dat");
  // The top line: every old score is below zero.
  EXPECT_NE(saved.substr(0, saved.find('\n')).find(savedName + "\t"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Old4\t"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Old5"), std::string::npos) << saved;
}

// A lost server is a failure: exit code 1, but the table is saved first.
TEST(DisplayLoss, TheServerDiesUnderTheGame) { SavesTheNewEntry(ServerDies, 1, true, "Quill"); }
// With the name box still open the entry is saved with the name as typed so far.
TEST(DisplayLoss, TheServerDiesWhileTheNameIsTyped) {
  SavesTheNewEntry(ServerDies, 1, false, "Quill");
}
// A window destroyed by the desktop is closed, as its close box would close it.
TEST(DisplayLoss, AnotherClientDestroysTheGameWindow) {
  SavesTheNewEntry(WindowDestroyed, 0, true, "Quill");
}

}  // namespace
