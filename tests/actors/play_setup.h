// Puts enemies and bombs where a test needs them in a running game.
#pragma once

#include <initializer_list>

#include "game/game.h"

namespace actors_test {

struct Placed {
  Vector3 pos;
  float heading = 0;  // radians from +x toward +y
};

// Replaces the roster's enemies by fresh ones at the given places, in this order.
inline void PlaceEnemies(CGame& game, std::initializer_list<Placed> places) {
  CEnemyRoster& roster = game.m_enemies;
  roster.m_list.Clear();
  for (const Placed& place : places) {
    CEnemy* enemy = roster.m_list.Add();
    enemy->Init();
    enemy->m_pBoard = roster.m_pBoard;
    enemy->m_nTexture = roster.m_nTexture;
    enemy->m_vPos = place.pos;
    MatRotate(&enemy->m_orient, 0, 0, place.heading);
  }
}

// A bomb at `pos` whose next drawn frame is frame `frame` of its life (1 to 30).
inline CBomb* AddBombAtFrame(CGame& game, Vector3 pos, int frame) {
  game.m_bombs.Add(pos.x, pos.y, pos.z);
  CBomb* bomb = game.m_bombs.m_list.Get(game.m_bombs.Count() - 1);
  bomb->m_nFuse = 31 - frame;
  if (frame > 20) {
    bomb->m_bExploding = 1;
    bomb->m_nBlast = frame - 21;
  }
  return bomb;
}

inline bool AllAtSpawnPoint(const CEnemyRoster& roster) {
  for (int i = 0; i < roster.Count(); ++i) {
    const CEnemy* enemy = roster.m_list.Get(i);
    if (enemy->m_vPos.x != 0 || enemy->m_vPos.y != 0 || enemy->m_vPos.z != 0.5f) return false;
    if (enemy->m_orient.m[0] != 1 || enemy->m_orient.m[1] != 0) return false;
  }
  return true;
}

}  // namespace actors_test
