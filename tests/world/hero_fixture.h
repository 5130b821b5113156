// A game in play on a board of our own making, with the hero placed by hand and no enemies, driven
// tick by tick.
#pragma once

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/support/game_harness.h"

class HeroTest : public ::testing::Test {
 protected:
  HeroTest() : game_(h_.Game()), hero_(game_.m_hero), board_(game_.m_board) {}

  void SetUp() override {
    h_.Press(plat::VK_SPACE);
    // Enemies would wander into the hero and cost a life.
    game_.m_enemies.m_list.Clear();
  }

  // Walls around the edge only.
  void OpenFloor() {
    for (int r = 0; r < 15; ++r)
      for (int c = 0; c < 15; ++c)
        board_.m_cells[15 * r + c] = (r == 0 || r == 14 || c == 0 || c == 14) ? 0 : 2;
  }
  void Wall(int r, int c) { board_.m_cells[15 * r + c] = 0; }

  // Standing at (x, y) at rest height z, facing `heading` radians from +x.
  void Place(float x, float y, float z, double heading) {
    hero_.m_vPos = {x, y, z};
    hero_.m_fBaseZ = z;
    MatIdentity(&hero_.m_orient);
    MatRotate(&hero_.m_orient, 0, 0, heading);
  }

  testing_support::GameHarness h_;
  CGame& game_;
  CHero& hero_;
  CBoard& board_;
};
