// Twenty thousand ticks of random play through the real game: deaths, game overs with their name
// entry, new games and whatever levels the play clears. The rules of play hold after every tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/keys.h"
#include "tests/robustness/play_invariants.h"
#include "tests/robustness/random_player.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::Events;
using testing_support::GameHarness;

constexpr int kTicks = 20000;

// What the play went through, counted from the game's state before and after each step.
struct Tally {
  int livesLost = 0, gameOvers = 0, newGames = 0, levelsCleared = 0, kills = 0, nameEntries = 0;

  struct State {
    int lives, gameOver, score, enemyCount;
  };
  static State Of(const CGame& game) {
    return {game.m_nLives, game.m_bGameOver, game.m_nScore, game.m_enemies.m_nEnemyCount};
  }

  void Count(const State& before, const State& after) {
    if (after.lives < before.lives) ++livesLost;
    if (after.gameOver > before.gameOver) ++gameOvers;
    if (after.gameOver < before.gameOver) ++newGames;
    // A game over sets the count back to five; only a cleared level raises it.
    if (after.enemyCount > before.enemyCount) ++levelsCleared;
    if (after.score > before.score) kills += (after.score - before.score) / 15;
  }
};

void QueueNameEntry(int number) {
  Events().QueueText("Runner " + std::to_string(number));
  plat::Message enter;
  enter.kind = plat::MsgKind::KeyDown;
  enter.key = plat::VK_RETURN;
  Events().Queue(enter);
}

TEST(LongRun, RandomPlayKeepsTheRulesOfPlay) {
  GameHarness::Options options;
  options.width = 320;
  options.height = 240;
  GameHarness h(options);
  CGame& game = h.Game();
  robustness_test::RandomPlayer player(h);
  Tally tally;
  size_t dialogsSeen = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    // Every other name entry is typed and confirmed; the script closes the others with Escape.
    if (Events().Exhausted() && tally.nameEntries % 2 == 0) QueueNameEntry(tally.nameEntries + 1);
    Tally::State before = Tally::Of(game);
    player.Act(game);
    tally.Count(before, Tally::Of(game));
    before = Tally::Of(game);
    const bool playFrame = !game.m_bTitleScreen;
    h.Tick();
    tally.Count(before, Tally::Of(game));
    ASSERT_EQ(robustness_test::BrokenRule(game, playFrame), "") << "after tick " << tick;

    for (; dialogsSeen < h.Dialogs().size(); ++dialogsSeen) {
      const std::string& caption = h.Dialogs()[dialogsSeen].caption;
      ASSERT_TRUE(caption == "Enter Your Name" || caption == "About Mazeburst") << caption;
      if (caption == "Enter Your Name") ++tally.nameEntries;
    }
  }
  std::printf("%d ticks: %d lives lost, %d game overs, %d name entries, %d new games, "
              "%d enemies killed, %d levels cleared\n",
              kTicks, tally.livesLost, tally.gameOvers, tally.nameEntries, tally.newGames,
              tally.kills, tally.levelsCleared);
  EXPECT_GT(tally.gameOvers, 0);
  EXPECT_GT(tally.nameEntries, 0);
  EXPECT_GT(tally.newGames, 0);
}

}  // namespace
