// The built game on a private X server: its window, its keys and what it shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

#define START_GAME(session)                                            \
  REQUIRE_PREREQUISITE((session).Ready(), "no Xvfb, xdotool or game"); \
  ASSERT_NE((session).Start(), 0u) << (session).Log()

TEST(GameOnX, WindowCoversTheScreenAndEscapeEndsWithCodeZero) {
  GameSession game;
  START_GAME(game);
  Wait(1500);
  Screenshot shot = game.Shot();
  ASSERT_EQ(shot.width, 1024);
  // The title picture fills the screen: no corner shows the desktop's black.
  for (auto corner : {std::pair{2, 2}, {1021, 2}, {2, 765}, {1021, 765}}) {
    auto p = shot.At(corner.first, corner.second);
    EXPECT_GT(p.r + p.g + p.b, 0) << corner.first << "," << corner.second;
  }
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
  EXPECT_TRUE(fs::exists(game.Folder() / "scores.dat"));
}

TEST(GameOnX, EnterDoesNothing) {
  GameSession game;
  START_GAME(game);
  Wait(1000);
  ASSERT_TRUE(game.Key("Return"));
  EXPECT_EQ(game.WaitExit(1500), -1);
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

TEST(GameOnX, SpaceThenWalkingShowsTheMazeAndTheHeadUpTexts) {
  GameSession game;
  START_GAME(game);
  Wait(1000);
  ASSERT_TRUE(game.Key("space"));
  ASSERT_TRUE(game.KeyDown("Up"));
  Wait(1000);
  ASSERT_TRUE(game.KeyUp("Up"));
  Wait(300);
  Screenshot shot = game.Shot("walk.png");
  ASSERT_EQ(shot.width, 1024);
  EXPECT_TRUE(shot.Has(874, 74, 1024, 104, {0, 255, 0}));    // Enemies
  EXPECT_TRUE(shot.Has(874, 124, 1024, 154, {0, 255, 255}));  // Level
  EXPECT_TRUE(shot.Has(874, 174, 1024, 204, {255, 0, 0}));    // Lifes
  EXPECT_TRUE(shot.Has(874, 224, 1024, 254, {255, 0, 255}));  // Scores
  // The maze fills the lower half: hardly any of it is the dark blue clear colour.
  int clear = 0, total = 0;
  for (int y = 400; y < 768; y += 8) {
    for (int x = 0; x < 1024; x += 8, ++total) {
      auto p = shot.At(x, y);
      if (std::abs(p.r - 25) < 4 && std::abs(p.g - 25) < 4 && std::abs(p.b - 127) < 4) ++clear;
    }
  }
  EXPECT_LT(clear, total / 10);
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// The game's thread in the pause after a lost life, a plain sleep, rather than waiting for input.
bool Pausing(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  in >> number;
#ifdef SYS_nanosleep
  if (number == SYS_nanosleep) return true;
#endif
  return number == SYS_clock_nanosleep;
}

bool WaitUntil(const std::function<bool()>& holds, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Wait(10);
  }
  return true;
}

// "x" and Space pressed in the pause after the last life is lost, before the name box shows, are
// the game's keys, not the start of the name. The game is held still while they are pressed, so
// they surely come before the box.
TEST(GameOnX, KeysPressedBeforeTheNameBoxStayOutOfTheName) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  // Five results below zero, so that even a final score of 0 makes the table.
  std::ofstream(game.Folder() / "scores.dat", std::ios::binary)
      << "Old1\t-1\r\nOld2\t-2\r\nOld3\t-3\r\nOld4\t-4\r\nOld5\t-5\r\n";
  ASSERT_NE(game.Start(), 0u) << game.Log();
  Wait(1000);
  bool pressedInTheLastPause = false;
  for (int round = 0; round < 30 && !game.X().HasWindow("Enter Your Name"); ++round) {
    // Space starts the next life from the title; the bomb dropped on the spot ends it.
    ASSERT_TRUE(game.Key("space"));
    ASSERT_TRUE(game.KeyDown("Control_L"));
    Wait(150);
    ASSERT_TRUE(game.KeyUp("Control_L"));
    if (!WaitUntil([&] { return Pausing(game.Pid()); }, 10000)) continue;
    ASSERT_TRUE(game.Signal(SIGSTOP));
    const bool typed = game.Type("x x");
    Wait(300);
    ASSERT_TRUE(game.Signal(SIGCONT));
    ASSERT_TRUE(typed);
    ASSERT_TRUE(WaitUntil([&] { return !Pausing(game.Pid()); }, 10000));
    pressedInTheLastPause = game.X().WaitWindow("Enter Your Name", 3000) != 0;
  }
  ASSERT_TRUE(pressedInTheLastPause) << "no pause was seen before the name box. " << game.Log();
  ASSERT_TRUE(game.Type("Quill"));
  ASSERT_TRUE(game.Key("Return"));
  for (int i = 0; i < 100 && game.X().HasWindow("Enter Your Name"); ++i) Wait(100);
  ASSERT_TRUE(game.Key("Escape"));
  ASSERT_EQ(game.WaitExit(10000), 0) << game.Log();
  const std::string saved = ReadFile(game.Folder() / "scores.dat");
  EXPECT_EQ(saved.find("Quill\t"), 0u) << saved;
}

TEST(GameWithoutDisplay, SaysWhyAndExitsNonZero) {
  const char* gameDir = std::getenv("BOOMVALE_GAME_DIR");
  REQUIRE_PREREQUISITE(gameDir, "no game folder");
  ScratchFolder scratch;
  const fs::path log = scratch.Path() / "game.log";
  int code = RunProgram({(fs::path(gameDir) / "Boomvale").string()},
                        {"PATH=/usr/bin:/bin", "HOME=" + scratch.Path().string(), "SDL_VIDEODRIVER=x11"},
                        scratch.Path(), log);
  EXPECT_NE(code, 0);
  EXPECT_LT(code, 128) << "it crashed";
  EXPECT_NE(ReadFile(log).find("cannot open the display"), std::string::npos) << ReadFile(log);
  EXPECT_FALSE(fs::exists(scratch.Path() / "scores.dat")) << "it ran the game without a window";
}

}  // namespace
