// Losing lives: enemy contact, the respawn and clear that follow, and the game over.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/actors/play_setup.h"
#include "tests/support/game_harness.h"

namespace {

using actors_test::AddBombAtFrame;
using actors_test::AllAtSpawnPoint;
using actors_test::PlaceEnemies;
using testing_support::Events;
using testing_support::GameHarness;

// Cell (2, 1): open floor in every maze, next to the hero's start.
constexpr Vector3 kBesideStart = {-4.5f, -5.5f, 0.5f};

TEST(Lives, TwoEnemiesTouchingTheHeroCostOneLife) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  game.m_hero.m_vPos = kBesideStart;
  game.m_enemies.m_nEnemyCount = 6;
  PlaceEnemies(game, {{{0, 0, 0.5f}}, {kBesideStart}, {kBesideStart}});
  AddBombAtFrame(game, {5.5f, 5.5f, 0.5f}, 1);
  AddBombAtFrame(game, {5.5f, -5.5f, 0.5f}, 25);
  const uint64_t before = Events().NowMicros();
  h.Tick();
  EXPECT_EQ(game.m_nLives, 2);
  EXPECT_EQ(game.m_bTitleScreen, 1);
  EXPECT_EQ(game.m_bGameOver, 0);
  // The tick's 40 ms and the pause of a whole second.
  EXPECT_EQ(Events().NowMicros() - before, 1040000u);
  EXPECT_EQ(game.m_enemies.Count(), 6);
  EXPECT_TRUE(AllAtSpawnPoint(game.m_enemies));
  EXPECT_EQ(game.m_bombs.Count(), 0);
  EXPECT_EQ(game.m_hero.m_vPos.x, -5.5f);
  EXPECT_EQ(game.m_hero.m_vPos.y, -5.5f);
  // Space resumes the same level.
  h.Press(plat::VK_SPACE);
  h.Tick();
  EXPECT_EQ(game.m_nLives, 2);
  EXPECT_EQ(game.m_bTitleScreen, 0);
}

// A jump lifts the hero to z 0.7, 0.9, 1.1, ... in its frames 1, 2, 3, ...; enemies stand at 0.5.
TEST(Lives, ContactCountsHeightAndTheDeathKeepsIt) {
  struct Case {
    int frame;  // of the jump, in which the enemy arrives
    bool killed;
    float z;  // the hero's height after that frame
  } cases[] = {{1, true, 0.7f}, {2, true, 0.9f}, {3, false, 1.1f}, {6, false, 1.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    GameHarness h;
    CGame& game = h.Game();
    h.Press(plat::VK_SPACE);
    game.m_hero.m_vPos = kBesideStart;
    h.KeyDown(plat::VK_SHIFT);
    for (int frame = 1; frame <= c.frame; ++frame) {
      if (frame == c.frame) PlaceEnemies(game, {{kBesideStart}});
      h.Tick();
      h.KeyUp(plat::VK_SHIFT);
    }
    EXPECT_EQ(game.m_nLives, c.killed ? 2 : 3);
    EXPECT_NEAR(game.m_hero.m_vPos.z, c.z, 1e-5);
    EXPECT_EQ(game.m_hero.m_vPos.x, c.killed ? -5.5f : kBesideStart.x);
  }
}

TEST(Lives, LastLifeEndsTheGameWithFiveEnemiesRespawned) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  game.m_nLives = 1;
  game.m_nScore = 120;
  game.m_board.m_nLevel = 3;
  game.m_enemies.m_nEnemyCount = 9;
  game.m_hero.m_vPos = kBesideStart;
  PlaceEnemies(game, {{kBesideStart}});
  AddBombAtFrame(game, {5.5f, 5.5f, 0.5f}, 5);
  h.Tick();
  EXPECT_EQ(game.m_nLives, 0);
  EXPECT_EQ(game.m_bGameOver, 1);
  EXPECT_EQ(game.m_bTitleScreen, 1);
  EXPECT_EQ(game.m_enemies.m_nEnemyCount, 5);
  EXPECT_EQ(game.m_enemies.Count(), 5);
  EXPECT_TRUE(AllAtSpawnPoint(game.m_enemies));
  EXPECT_EQ(game.m_bombs.Count(), 0);
  // The name entry ran (the scripted input closes it at once) and the result went in first.
  EXPECT_EQ(game.m_scores[0].strName, "SuperHero");
  EXPECT_EQ(game.m_scores[0].nScore, 120);
  // Nothing moves on the game-over screen; Space starts a new game with the roster as it is.
  h.Tick(10);
  EXPECT_TRUE(AllAtSpawnPoint(game.m_enemies));
  h.Press(plat::VK_SPACE);
  EXPECT_EQ(game.m_nLives, 3);
  EXPECT_EQ(game.m_nScore, 0);
  EXPECT_EQ(game.m_board.m_nLevel, 0);
  EXPECT_EQ(game.m_enemies.Count(), 5);
}

}  // namespace
