// The hero: position, orientation and jump.
#pragma once

#include "game/math3d.h"

class CBoard;

class CHero {
 public:
  virtual ~CHero() = default;

  void Init();
  void Draw();

  Matrix4 m_orient = {};
  Vector3 m_vPos = {-5.5f, -5.5f, 0.5f};
  float m_fBaseZ = 0.5f;
  CBoard* m_pBoard = nullptr;
  unsigned m_texShadow = 0;
  unsigned m_texHero = 0;
  int m_bJumping = 0;
  int m_nJumpTicks = 0;
};
