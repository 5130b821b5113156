// What holds after every frame of any play, whatever keys were pressed and whatever files were
// damaged: a description of the first broken rule, or an empty text.
//
// The board limits are applied when the hero is drawn, in play frames only. Behind the title
// picture the held keys still move the hero, and a hero left at wall height by a lost life walks
// over the walls there, past the limits, until the next play frame brings it back.
#pragma once

#include <string>

#include "game/game.h"

namespace robustness_test {

// Bombs burn for 30 frames and drop at most once every 11, so play never has more than three;
// only the bombs dropped behind the title picture add to that. The scripts here press Space
// often enough to stay well below this.
constexpr int kMaxBombs = 32;

inline bool OnBoard(float v) { return v >= -6.5f && v <= 7.5f; }

inline std::string BrokenRule(const CGame& game, bool playFrame) {
  const Vector3& hero = game.m_hero.m_vPos;
  if (playFrame && (!OnBoard(hero.x) || !OnBoard(hero.y)))
    return "hero off the board at " + std::to_string(hero.x) + ", " + std::to_string(hero.y);
  if (game.m_nLives < 0 || game.m_nLives > 3) return "lives " + std::to_string(game.m_nLives);
  if (game.m_nScore < 0 || game.m_nScore % 15 != 0) return "score " + std::to_string(game.m_nScore);
  if (game.m_board.m_nLevel < 0 || game.m_board.m_nLevel > 10)
    return "level " + std::to_string(game.m_board.m_nLevel);
  const CEnemyRoster& enemies = game.m_enemies;
  if (enemies.Count() < 0 || enemies.Count() > enemies.m_nEnemyCount)
    return std::to_string(enemies.Count()) + " enemies of " + std::to_string(enemies.m_nEnemyCount);
  for (int i = 0; i < enemies.Count(); ++i) {
    const CEnemy* enemy = enemies.m_list.Get(i);
    if (enemy->IsBlocked({0.0f, 0.0f, 0.0f}))
      return "enemy " + std::to_string(i) + " inside a wall at " + std::to_string(enemy->m_vPos.x) +
             ", " + std::to_string(enemy->m_vPos.y);
  }
  if (game.m_bombs.Count() < 0 || game.m_bombs.Count() > kMaxBombs)
    return std::to_string(game.m_bombs.Count()) + " bombs";
  return "";
}

}  // namespace robustness_test
