// The built game on a private X server: three bombs dropped where the hero stands cost the three
// lives, and the game-over screen shows the score table.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

TEST(GameOverOnX, ThreeBombsUnderTheHeroEndTheGame) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  ASSERT_NE(game.Start(), 0u) << game.Log();
  for (int life = 3; life >= 1; --life) {
    SCOPED_TRACE(life);
    ASSERT_TRUE(game.Key("space"));
    ASSERT_TRUE(game.WaitFor(PlayScreen, 10000)) << game.Log();
    // Held for a few ticks: the drop gate lets one bomb through.
    ASSERT_TRUE(game.KeyDown("Control_L"));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(game.KeyUp("Control_L"));
    // The fuse burns 20 frames; the death pauses a second before the title picture returns.
    ASSERT_TRUE(game.WaitFor([](const Screenshot& shot) { return !PlayScreen(shot); }, 15000));
  }
  // A score of 0 enters no table of zeros, so no name is asked for.
  EXPECT_TRUE(game.WaitFor(GameOverScreen, 10000));
  game.Shot("game_over.png");
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

}  // namespace
