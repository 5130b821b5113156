// The enemy roster: the live enemies and how many a spawn creates.
#pragma once

#include "actors/actor_list.h"
#include "actors/enemy.h"

class CBoard;
class CHero;
class CGame;

class CEnemyRoster {
 public:
  virtual ~CEnemyRoster() = default;

  // Makes the enemies' texture and spawns them; 1 whether or not the picture loaded.
  int Init();
  // m_nEnemyCount fresh enemies at the spawn point, the old ones gone.
  void SpawnAll();
  // Once per play frame: every enemy steps and is drawn, then the contact test.
  void UpdateAll();
  // The first enemy within 0.5 of the hero costs one life.
  void CheckContact();
  int Count() const { return m_list.Count(); }

  CActorList<CEnemy> m_list;
  unsigned m_nTexture = 0;
  CBoard* m_pBoard = nullptr;
  CHero* m_pHero = nullptr;
  CGame* m_pGame = nullptr;
  int m_nEnemyCount = 5;
};
