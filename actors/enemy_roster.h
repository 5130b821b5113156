// The enemy roster: the live enemies and how many a spawn creates.
#pragma once

class CBoard;
class CHero;
class CGame;

class CEnemyRoster {
 public:
  virtual ~CEnemyRoster() = default;

  int Init();
  void SpawnAll();
  void UpdateAll();
  int Count() const;

  unsigned m_nTexture = 0;
  CBoard* m_pBoard = nullptr;
  CHero* m_pHero = nullptr;
  CGame* m_pGame = nullptr;
  int m_nEnemyCount = 5;
};
