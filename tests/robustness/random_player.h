// A player for long runs, pressing keys only, chosen by its own seeded generator so that every
// run plays the same game. Spells of aimless play (walking, turning, bombs in bursts, jumps,
// auto-repeat, the About box) alternate with spells of hunting: it walks the maze toward the
// nearest enemy, drops a bomb when one is close and backs away from it.
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <random>

#include "actors/bomb_list.h"
#include "game/game.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace robustness_test {

class RandomPlayer {
 public:
  explicit RandomPlayer(testing_support::GameHarness& harness) : harness_(harness) {}

  void Act(const CGame& game) {
    if (--spell_ <= 0) {
      hunting_ = !hunting_;
      spell_ = 100 + static_cast<int>(random_() % 400);
    }
    if (OneIn(25)) {
      if (game.m_bTitleScreen) std::fill(std::begin(held_), std::end(held_), false);  // forgotten
      harness_.Press(plat::VK_SPACE);
    }
    if (hunting_) Hunt(game);
    else Wander();
  }

 private:
  bool OneIn(unsigned n) { return random_() % n == 0; }

  void Wander() {
    Toggle(plat::VK_UP, 20, 30);
    Toggle(plat::VK_DOWN, 80, 15);
    Toggle(plat::VK_RIGHT, 40, 6);
    Toggle(plat::VK_LEFT, 40, 6);
    Toggle(plat::VK_CONTROL, 30, 12);
    if (OneIn(40)) harness_.Press(plat::VK_SHIFT);
    if (OneIn(50)) harness_.KeyDown(plat::VK_UP, true);  // auto-repeat, held or not
    if (OneIn(3000)) harness_.Press(plat::VK_F1);        // the About box, closed by the script
  }

  void Hunt(const CGame& game) {
    Release(plat::VK_CONTROL);  // held for one tick: one bomb
    if (backing_ > 0) {
      if (--backing_ == 0) Release(plat::VK_DOWN);
      return;
    }
    const CEnemy* prey = Nearest(game);
    if (!prey) return;
    const Vector3& hero = game.m_hero.m_vPos;
    const float dx = prey->m_vPos.x - hero.x, dy = prey->m_vPos.y - hero.y;
    if (dx * dx + dy * dy < 1.3f * 1.3f && g_bBombReady && !game.m_bTitleScreen) {
      for (int key : {plat::VK_UP, plat::VK_RIGHT, plat::VK_LEFT}) Release(key);
      Hold(plat::VK_CONTROL);
      Hold(plat::VK_DOWN);
      backing_ = 20;  // the bomb bursts twenty frames after the drop
      return;
    }
    SteerTo(game, NextCellCentre(game, prey->m_vPos));
  }

  static const CEnemy* Nearest(const CGame& game) {
    const CEnemy* nearest = nullptr;
    float best = 0;
    for (int i = 0; i < game.m_enemies.Count(); ++i) {
      const CEnemy* enemy = game.m_enemies.m_list.Get(i);
      const float dx = enemy->m_vPos.x - game.m_hero.m_vPos.x;
      const float dy = enemy->m_vPos.y - game.m_hero.m_vPos.y;
      if (!nearest || dx * dx + dy * dy < best) {
        nearest = enemy;
        best = dx * dx + dy * dy;
      }
    }
    return nearest;
  }

  static int CellOf(const Vector3& p) {
    const int r = static_cast<int>(std::floor(p.x + 7)), c = static_cast<int>(std::floor(p.y + 7));
    return r < 0 || r > 14 || c < 0 || c > 14 ? -1 : 15 * r + c;
  }

  // The centre of the first floor cell on a shortest way through the maze toward `goal`, or the
  // goal itself when it is in the hero's cell or cannot be reached.
  static Vector3 NextCellCentre(const CGame& game, const Vector3& goal) {
    const int from = CellOf(game.m_hero.m_vPos), to = CellOf(goal);
    if (from < 0 || to < 0 || from == to) return goal;
    int cameFrom[225];
    for (int& cell : cameFrom) cell = -1;
    cameFrom[to] = to;
    std::deque<int> open = {to};  // searched from the goal, so the first step is read off at once
    while (!open.empty() && cameFrom[from] < 0) {
      const int cell = open.front();
      open.pop_front();
      const int r = cell / 15, c = cell % 15;
      const int next[4][2] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[0] > 14 || n[1] < 0 || n[1] > 14) continue;
        const int id = 15 * n[0] + n[1];
        if (cameFrom[id] >= 0 || game.m_board.m_cells[id] == 0) continue;
        cameFrom[id] = cell;
        open.push_back(id);
      }
    }
    if (cameFrom[from] < 0) return goal;
    const int step = cameFrom[from];
    return {step / 15 - 6.5f, step % 15 - 6.5f, 0.0f};
  }

  void SteerTo(const CGame& game, const Vector3& target) {
    const Vector3& hero = game.m_hero.m_vPos;
    const float heading = std::atan2(game.m_hero.m_orient.m[1], game.m_hero.m_orient.m[0]);
    float turn = std::atan2(target.y - hero.y, target.x - hero.x) - heading;
    turn = std::remainder(turn, 2 * static_cast<float>(M_PI));
    const bool left = turn > 0.1f, right = turn < -0.1f;
    if (left) Hold(plat::VK_LEFT);
    else Release(plat::VK_LEFT);
    if (right) Hold(plat::VK_RIGHT);
    else Release(plat::VK_RIGHT);
    if (std::fabs(turn) < 0.6f) Hold(plat::VK_UP);
    else Release(plat::VK_UP);
    Release(plat::VK_DOWN);
  }

  // A released key goes down with chance 1/pressIn per tick, a held one up with 1/releaseIn.
  void Toggle(int key, unsigned pressIn, unsigned releaseIn) {
    if (!held_[key] && OneIn(pressIn)) Hold(key);
    else if (held_[key] && OneIn(releaseIn)) Release(key);
  }

  void Hold(int key) {
    if (held_[key]) return;
    harness_.KeyDown(key);
    held_[key] = true;
  }

  void Release(int key) {
    if (!held_[key]) return;
    harness_.KeyUp(key);
    held_[key] = false;
  }

  testing_support::GameHarness& harness_;
  std::mt19937 random_{1987};
  bool held_[256] = {};
  bool hunting_ = false;
  int spell_ = 0;
  int backing_ = 0;
};

}  // namespace robustness_test
