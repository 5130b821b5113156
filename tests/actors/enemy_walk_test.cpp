// The random walk against the generator's unseeded sequence. Draw numbers below count draws from
// the start of that sequence.
#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/enemy.h"
#include "actors/random_fraction.h"
#include "world/board.h"

namespace {

// The value the n-th draw of the unseeded sequence yields.
int DrawAt(int n) {
  ResetGameRand();
  for (int i = 0; i < n; ++i) GameRand();
  return GameRand();
}

// Restarts the sequence and uses up its first n draws.
void StartAtDraw(int n) {
  ResetGameRand();
  for (int i = 0; i < n; ++i) GameRand();
}

// A board of walls with one corridor along x, in column 7 (y from 0 to 1), rows 1 to 13.
void MakeCorridor(CBoard& board) {
  for (signed char& cell : board.m_cells) cell = 0;
  for (int r = 1; r <= 13; ++r) board.m_cells[15 * r + 7] = 2;
}

void MakeOpenFloor(CBoard& board) {
  for (signed char& cell : board.m_cells) cell = 2;
}

CEnemy EnemyAt(CBoard& board, float x, float y) {
  CEnemy enemy;
  enemy.Init();
  enemy.m_pBoard = &board;
  enemy.m_vPos = {x, y, 0.5f};
  return enemy;
}

void ExpectHeading(const CEnemy& enemy, float x, float y) {
  EXPECT_NEAR(enemy.m_orient.m[0], x, 1e-6);
  EXPECT_NEAR(enemy.m_orient.m[1], y, 1e-6);
  EXPECT_EQ(enemy.m_orient.m[2], 0.0f);
}

TEST(EnemyWalk, NewEnemyStandsAtTheSpawnPointHeadingPlusX) {
  CEnemy enemy;
  enemy.m_vPos = {3, 4, 5};
  enemy.Init();
  EXPECT_EQ(enemy.m_vPos.x, 0.0f);
  EXPECT_EQ(enemy.m_vPos.y, 0.0f);
  EXPECT_EQ(enemy.m_vPos.z, 0.5f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(enemy.m_orient.m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

TEST(EnemyWalk, WallTestIsStrictAndTwoDimensional) {
  CBoard board;
  MakeCorridor(board);
  CEnemy enemy = EnemyAt(board, 0.5f, 0.5f);
  struct Case {
    Vector3 d;
    int blocked;
  } cases[] = {
      {{0.25f, 0, 0}, 0},    // box edge touches nothing
      {{0, 0.25f, 0}, 0},    // box face lies on the wall face y = 1: touching does not block
      {{0, 0.26f, 0}, 1},    // overlaps the wall cells of column 8
      {{0, -0.26f, 0}, 1},   // and of column 6
      {{0, 0.26f, 2.0f}, 0},  // above the walls
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enemy.IsBlocked(c.d), c.blocked) << c.d.x << " " << c.d.y << " " << c.d.z;
  }
}

// Facing the corridor's end wall (x = 7) from 6.7, a step of 0.1 would overlap it.
TEST(EnemyWalk, BlockedEnemyTurnsByTheDrawnQuarterTurnsAndDoesNotMove) {
  struct Case {
    int firstDraw;  // draws k = 2, 1, 0 and 3 quarter turns; the next draw ends the step
    float hx, hy;
  } cases[] = {{0, -1, 0}, {1, 0, 1}, {2, 1, 0}, {9, 0, -1}};
  for (const Case& c : cases) {
    CBoard board;
    MakeCorridor(board);
    CEnemy enemy = EnemyAt(board, 6.7f, 0.5f);
    StartAtDraw(c.firstDraw);
    enemy.Step();
    EXPECT_EQ(enemy.m_vPos.x, 6.7f) << c.firstDraw;
    EXPECT_EQ(enemy.m_vPos.y, 0.5f) << c.firstDraw;
    EXPECT_EQ(enemy.m_vPos.z, 0.5f) << c.firstDraw;
    ExpectHeading(enemy, c.hx, c.hy);
    // One draw for the turn, one for the chance of a spontaneous turn, none more.
    const int next = GameRand();
    EXPECT_EQ(next, DrawAt(c.firstDraw + 2)) << c.firstDraw;
  }
}

TEST(EnemyWalk, FreeEnemyMovesATenthAlongItsHeading) {
  CBoard board;
  MakeCorridor(board);
  CEnemy enemy = EnemyAt(board, -5.5f, 0.5f);
  StartAtDraw(0);  // draw 0 gives no spontaneous turn
  enemy.Step();
  EXPECT_FLOAT_EQ(enemy.m_vPos.x, -5.4f);
  EXPECT_EQ(enemy.m_vPos.y, 0.5f);
  ExpectHeading(enemy, 1, 0);
  const int next = GameRand();
  EXPECT_EQ(next, DrawAt(1));
}

// Draw 55 takes the 5 % chance and draw 56 asks for three quarter turns (heading -y); draw 46
// takes it and draw 47 asks for a half turn (heading -x). The enemy walks 0.2 off the corridor's
// middle, toward its wall at y = 0, so that a tenth toward -y would overlap that wall.
TEST(EnemyWalk, SpontaneousTurnIsRefusedWhenItsHeadingIsBlocked) {
  struct Case {
    const char* name;
    int firstDraw;
    bool corridor;
    float hx, hy;
  } cases[] = {
      {"quarter turns into the corridor wall: refused", 55, true, 1, 0},
      {"the same turn on open floor: taken", 55, false, 0, -1},
      {"half turn along the corridor: taken", 46, true, -1, 0},
  };
  for (const Case& c : cases) {
    CBoard board;
    if (c.corridor) {
      MakeCorridor(board);
    } else {
      MakeOpenFloor(board);
    }
    CEnemy enemy = EnemyAt(board, -5.5f, 0.3f);
    StartAtDraw(c.firstDraw);
    enemy.Step();
    SCOPED_TRACE(c.name);
    // The move comes first, whatever the turn.
    EXPECT_FLOAT_EQ(enemy.m_vPos.x, -5.4f);
    EXPECT_EQ(enemy.m_vPos.y, 0.3f);
    ExpectHeading(enemy, c.hx, c.hy);
    const int next = GameRand();
    EXPECT_EQ(next, DrawAt(c.firstDraw + 2));
  }
}

// Blocked at an end it may turn to face a side wall, but it never moves into one.
TEST(EnemyWalk, EnemyNeverLeavesTheCorridor) {
  CBoard board;
  MakeCorridor(board);
  CEnemy enemy = EnemyAt(board, -5.5f, 0.5f);
  StartAtDraw(0);
  float minX = enemy.m_vPos.x, maxX = enemy.m_vPos.x;
  for (int tick = 0; tick < 2000; ++tick) {
    enemy.Step();
    ASSERT_GT(enemy.m_vPos.y, 0.25f - 1e-4f) << tick;
    ASSERT_LT(enemy.m_vPos.y, 0.75f + 1e-4f) << tick;
    minX = std::min(minX, enemy.m_vPos.x);
    maxX = std::max(maxX, enemy.m_vPos.x);
  }
  EXPECT_GT(minX, -6.0f + 0.25f - 1e-4f);
  EXPECT_LT(maxX, 7.0f - 0.25f + 1e-4f);
  EXPECT_GT(maxX - minX, 5.0f);  // it does wander
}

}  // namespace
