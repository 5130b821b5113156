// What an explosion hits: enemies (15 points each), the hero, and the last enemy's level clear.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/keys.h"
#include "tests/actors/play_setup.h"
#include "tests/support/game_harness.h"

namespace {

using actors_test::AddBombAtFrame;
using actors_test::AllAtSpawnPoint;
using actors_test::PlaceEnemies;
using testing_support::GameHarness;

// Open floor in every maze, far from the hero's start and from the spawn point.
constexpr Vector3 kBlast = {5.5f, 5.5f, 0.5f};
constexpr Vector3 kSpawn = {0, 0, 0.5f};

Vector3 Offset(Vector3 p, float dx, float dy, float dz = 0) { return {p.x + dx, p.y + dy, p.z + dz}; }

TEST(ExplosionHits, OneBlastKillsSeveralEnemiesEachOnce) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  // Each enemy on the bomb is within reach of all eight fragments; the survivor sits between them
  // in the list, so it moves into a freed index.
  PlaceEnemies(game, {{kBlast}, {kBlast}, {kSpawn}, {kBlast}});
  AddBombAtFrame(game, kBlast, 20);
  h.Tick();
  ASSERT_EQ(game.m_enemies.Count(), 1);
  EXPECT_LT(std::fabs(game.m_enemies.m_list.Get(0)->m_vPos.x), 0.2f);
  EXPECT_EQ(game.m_nScore, 45);
  EXPECT_EQ(game.m_nLives, 3);
  EXPECT_EQ(game.m_bTitleScreen, 0);
}

// The enemy steps up to 0.1 along its heading before the bombs' hit test of the same frame.
TEST(ExplosionHits, ReachIsThirtyFiveHundredthsOverAllThreeAxes) {
  const float diagonal = 0.39269909f;  // 22.5 degrees, between two fragments
  struct Case {
    const char* name;
    int frame;      // of the bomb's life
    float bombRise;  // bomb height above the enemy's
    Vector3 enemyOffset;
    float heading;
    bool hit;
  } cases[] = {
      {"ignition, 0.3 above", 20, 0.3f, {0, 0, 0}, 0, true},
      {"ignition, 0.4 above", 20, 0.4f, {0, 0, 0}, 0, false},
      {"first blast frame, beside the centre", 21, 0, {0.15f, 0, 0}, 0, true},
      {"first blast frame, out of reach", 21, 0, {0.3f, 0, 0}, 0, false},
      {"last frame, along a fragment", 30, 0, {1.1f, 0, 0}, 0, true},
      {"last frame, the centre is empty", 30, 0, {0, 0, 0}, 0, false},
      {"last frame, between two fragments", 30, 0,
       {1.2f * std::cos(diagonal), 1.2f * std::sin(diagonal), 0}, diagonal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    CGame& game = h.Game();
    h.Press(plat::VK_SPACE);
    PlaceEnemies(game, {{Offset(kBlast, c.enemyOffset.x, c.enemyOffset.y), c.heading}, {kSpawn}});
    AddBombAtFrame(game, Offset(kBlast, 0, 0, c.bombRise), c.frame);
    h.Tick();
    EXPECT_EQ(game.m_enemies.Count(), c.hit ? 1 : 2);
    EXPECT_EQ(game.m_nScore, c.hit ? 15 : 0);
  }
}

TEST(ExplosionHits, HeroKilledByItsOwnBombLosesALifeAndEveryBomb) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  h.KeyDown(plat::VK_CONTROL);  // two bombs where the hero stands, in ticks 0 and 11
  h.Tick(12);
  h.KeyUp(plat::VK_CONTROL);
  ASSERT_EQ(game.m_bombs.Count(), 2);
  h.Tick(7);  // up to tick 18: the first bomb's 19th frame
  EXPECT_EQ(game.m_nLives, 3);
  h.Tick();  // its ignition frame
  EXPECT_EQ(game.m_nLives, 2);
  EXPECT_EQ(game.m_bTitleScreen, 1);
  EXPECT_EQ(game.m_bombs.Count(), 0);
  EXPECT_TRUE(AllAtSpawnPoint(game.m_enemies));
}

TEST(ExplosionHits, LastEnemyKilledClearsTheLevelAndTheHeroInReachSurvives) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  game.m_board.m_nLevel = 10;
  game.m_board.LoadLevel();
  game.m_nLives = 2;
  game.m_nScore = 50;
  game.m_bLevelIntro = 0;
  game.m_enemies.m_nEnemyCount = 7;
  // Row 1 to 3 of column 2 is open in the eleventh maze. Hero and enemies stand on opposite sides
  // of the bomb, each within reach, and more than 0.5 apart so that no contact comes first.
  const Vector3 blast = {-4.5f, -4.5f, 0.5f};
  const float west = static_cast<float>(M_PI);
  PlaceEnemies(game, {{Offset(blast, -0.24f, 0), west}, {Offset(blast, -0.24f, 0), west}});
  game.m_hero.m_vPos = Offset(blast, 0.34f, 0);
  AddBombAtFrame(game, blast, 20);
  AddBombAtFrame(game, kSpawn, 1);
  h.Tick();
  EXPECT_EQ(game.m_board.m_nLevel, 0);
  EXPECT_EQ(game.m_enemies.m_nEnemyCount, 8);
  EXPECT_EQ(game.m_enemies.Count(), 8);
  EXPECT_TRUE(AllAtSpawnPoint(game.m_enemies));
  EXPECT_EQ(game.m_nLives, 2);
  EXPECT_EQ(game.m_nScore, 80);
  EXPECT_EQ(game.m_bTitleScreen, 1);
  EXPECT_EQ(game.m_bLevelIntro, 1);
  EXPECT_EQ(game.m_bombs.Count(), 0);
  EXPECT_EQ(game.m_hero.m_vPos.x, -5.5f);
  EXPECT_EQ(game.m_hero.m_vPos.y, -5.5f);
  EXPECT_EQ(game.m_hero.m_vPos.z, 0.5f);
  // The first maze again: cell (2, 3) is a wall there and open floor in the eleventh.
  EXPECT_EQ(game.m_board.m_cells[15 * 2 + 3], 0);
}

TEST(ExplosionHits, LevelsCountUpToElevenWithOneMoreEnemyEach) {
  GameHarness h;
  CGame& game = h.Game();
  for (int level = 1; level <= 11; ++level) {
    SCOPED_TRACE(level);
    h.Press(plat::VK_SPACE);
    PlaceEnemies(game, {{kBlast}});
    AddBombAtFrame(game, kBlast, 20);
    h.Tick();
    EXPECT_EQ(game.m_board.m_nLevel, level % 11);
    EXPECT_EQ(game.m_enemies.Count(), 5 + level);
  }
}

}  // namespace
