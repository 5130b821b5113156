// The maze board: the current level's 15 x 15 cells, the level number and the board's textures.
#pragma once

#include "game/math3d.h"

class CBoard {
 public:
  virtual ~CBoard() = default;

  bool Setup();
  void LoadLevel();
  void Draw();
  // The first wall cell, in row order, whose cell box strictly overlaps `box`, as 15 * row +
  // column; -1 when none does.
  int FindWall(const Box* box) const;

  signed char m_cells[225] = {};
  int m_nLevel = 0;
  unsigned m_texFloor = 0;
  unsigned m_texWall = 0;
  unsigned m_texTop = 0;
  unsigned m_texLandscape = 0;
};
