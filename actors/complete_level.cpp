#include "game/game.h"

// The level number repeats after the eleventh maze; the enemy count goes on growing.
void CGame::CompleteLevel() {
  ++m_board.m_nLevel;
  ++m_enemies.m_nEnemyCount;
  if (m_board.m_nLevel > 10) m_board.m_nLevel = 0;
  m_board.LoadLevel();
  m_enemies.SpawnAll();
  m_hero.m_vPos = {-5.5f, -5.5f, 0.5f};
  m_bTitleScreen = 1;
  m_bombs.Clear();
  m_bLevelIntro = 1;
}
