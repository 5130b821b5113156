#include "actors/bomb_list.h"

#include "game/game.h"
#include "world/bmp_texture.h"

int g_bBombReady = 1;
int g_nBombCooldown = 0;

int CBombList::Init() { return MakeBmpTexture("bomb.bmp", GL_CLAMP, "Bomb", &m_nTexture) ? 1 : 0; }

void CBombList::Add(float x, float y, float z) { m_list.Add()->Init(x, y, z, m_pGame); }

void CBombList::Clear() { m_list.Clear(); }

void CBombList::DrawAll() {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_nTexture);
  const int count = m_list.Count();
  for (int i = 0; i < count; ++i) m_list.Get(i)->Draw();

  // Hits come after all bombs are drawn, so every explosion's fragments are this frame's.
  for (int i = 0; i < m_list.Count();) {
    CBomb* bomb = m_list.Get(i);
    if (bomb->m_bExploding) {
      bomb->ApplyHits();
      // A dead hero or a cleared level emptied the list, this bomb included.
      if (m_list.Count() == 0) return;
    }
    if (bomb->m_nFuse <= 0) {
      m_list.RemoveAt(i);
    } else {
      ++i;
    }
  }
}

void CGame::DropBomb() {
  if (g_bBombReady == 1) m_bombs.Add(m_hero.m_vPos.x, m_hero.m_vPos.y, m_hero.m_vPos.z);
  g_bBombReady = 0;
}
