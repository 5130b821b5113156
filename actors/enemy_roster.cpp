#include "actors/enemy_roster.h"

#include "game/game.h"
#include "world/bmp_texture.h"

int CEnemyRoster::Init() {
  MakeBmpTexture("Enemy1.bmp", GL_CLAMP, "Board", &m_nTexture);
  SpawnAll();
  return 1;
}

void CEnemyRoster::SpawnAll() {
  m_list.Clear();
  for (int i = 0; i < m_nEnemyCount; ++i) {
    CEnemy* enemy = m_list.Add();
    enemy->Init();
    enemy->m_nTexture = m_nTexture;
    enemy->m_pBoard = m_pBoard;
  }
}

void CEnemyRoster::UpdateAll() {
  const int count = m_list.Count();
  for (int i = 0; i < count; ++i) {
    CEnemy* enemy = m_list.Get(i);
    enemy->Step();
    enemy->Draw();
  }
  CheckContact();
}

// The distance includes z, so a hero high in a jump passes over an enemy. LoseLife respawns the
// roster, so the loop must end with it.
void CEnemyRoster::CheckContact() {
  if (m_list.Count() == 0) return;
  const Vector3 hero = m_pHero->m_vPos;
  for (int i = 0; i < m_list.Count(); ++i) {
    const Vector3& e = m_list.Get(i)->m_vPos;
    const float dx = e.x - hero.x, dy = e.y - hero.y, dz = e.z - hero.z;
    if (dx * dx + dy * dy + dz * dz < 0.25f) {
      m_pGame->LoseLife();
      return;
    }
  }
}
