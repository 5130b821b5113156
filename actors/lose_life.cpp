#include "audio/sound_effects.h"
#include "game/game.h"
#include "platform/services.h"

// The hero's death, by an enemy or by an explosion. The pause blocks the whole program, as the
// player is meant to notice the death before the title picture comes back.
void CGame::LoseLife() {
  PlayEffect(SOUND_DEATH);
  m_enemies.SpawnAll();
  m_hero.m_vPos.x = -5.5f;
  m_hero.m_vPos.y = -5.5f;
  --m_nLives;
  plat::Sleep(1000);
  m_bTitleScreen = 1;
  if (m_nLives == 0) {
    // Set before the name entry, whose nested ticks must draw the game-over screen.
    m_bGameOver = 1;
    PlayEffect(SOUND_OVER);
    EnterHighScore();
    m_enemies.m_nEnemyCount = 5;
    m_enemies.SpawnAll();
  }
  m_bombs.Clear();
}
