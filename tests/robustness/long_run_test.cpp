// Twenty thousand ticks of random play through the real game: deaths, game overs with their name
// entry, new games and whatever levels the play clears. The rules of play hold after every tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/keys.h"
#include "tests/robustness/play_invariants.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::Events;
using testing_support::GameHarness;

constexpr int kTicks = 20000;

// Keys chosen by the test's own seeded generator, so every run plays the same game. The player
// mostly walks and turns, drops bombs in bursts, jumps now and then and presses Space to go on.
class RandomPlayer {
 public:
  explicit RandomPlayer(GameHarness& harness) : harness_(harness) {}

  void Act() {
    Toggle(plat::VK_UP, 20, 30);
    Toggle(plat::VK_DOWN, 80, 15);
    Toggle(plat::VK_RIGHT, 40, 6);
    Toggle(plat::VK_LEFT, 40, 6);
    Toggle(plat::VK_CONTROL, 30, 12);
    if (OneIn(40)) harness_.Press(plat::VK_SHIFT);
    if (OneIn(25)) harness_.Press(plat::VK_SPACE);
    if (OneIn(50)) harness_.KeyDown(plat::VK_UP, true);  // auto-repeat, held or not
    if (OneIn(3000)) harness_.Press(plat::VK_F1);        // the About box, closed by the script
  }

 private:
  bool OneIn(unsigned n) { return random_() % n == 0; }

  // A released key goes down with chance 1/pressIn per tick, a held one up with 1/releaseIn.
  void Toggle(int key, unsigned pressIn, unsigned releaseIn) {
    bool& held = held_[key & 0xFF];
    if (!held && OneIn(pressIn)) {
      harness_.KeyDown(key);
      held = true;
    } else if (held && OneIn(releaseIn)) {
      harness_.KeyUp(key);
      held = false;
    }
  }

  GameHarness& harness_;
  std::mt19937 random_{1987};
  bool held_[256] = {};
};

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
  RandomPlayer player(h);
  Tally tally;
  size_t dialogsSeen = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    // Every other name entry is typed and confirmed; the script closes the others with Escape.
    if (Events().Exhausted() && tally.nameEntries % 2 == 0) QueueNameEntry(tally.nameEntries + 1);
    Tally::State before = Tally::Of(game);
    player.Act();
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
  EXPECT_GT(tally.newGames, 0);
}

}  // namespace
