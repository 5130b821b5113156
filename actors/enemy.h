// One enemy: a heap actor that wanders the maze by a random walk.
#pragma once

#include "game/math3d.h"

class CBoard;

class CEnemy {
 public:
  virtual ~CEnemy() = default;

  // At the spawn point (0, 0, 0.5), heading +x.
  void Init();
  // One tick of the random walk: a move or a turn, then perhaps a spontaneous turn.
  void Step();
  // 1 when the enemy, moved by d, would overlap a wall.
  int IsBlocked(const Vector3& d) const;
  void Draw();

  Vector3 m_vPos = {0.0f, 0.0f, 0.5f};
  Matrix4 m_orient = {};  // the first three floats are the heading
  CBoard* m_pBoard = nullptr;
  unsigned m_nTexture = 0;
};
