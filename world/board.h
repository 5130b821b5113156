// The maze board: the current level's 15 x 15 cells, the level number and the board's textures.
// Cell (r, c) covers x from r - 7 to r - 6 and y from c - 7 to c - 6; a wall is a unit cube on z = 0.
#pragma once

#include "game/math3d.h"

class CBoard {
 public:
  virtual ~CBoard() = default;

  // Level 0 loaded, textures made and the landscape's texture scaled; true even when a picture
  // is missing.
  bool Setup();
  // Copies the layout that m_nLevel selects (m_nLevel mod 8) into m_cells.
  void LoadLevel();
  // Makes the four textures; stops at the first picture that can't be read and returns false.
  bool LoadTextures();
  // Draws the floor tiles, the wall cubes and the landscape in world coordinates.
  void Draw();
  // The same picture from `eye` but for hairlines along wall edges, without the wall sides that
  // face away from it or stand against another wall: every such face is covered by the others.
  void DrawSeenFrom(const Vector3& eye);
  // The first wall cell, in row order, whose cell box strictly overlaps `box`, as 15 * row +
  // column; -1 when none does.
  int FindWall(const Box* box) const;

  signed char m_cells[225] = {};  // cell (r, c) is element 15 * r + c: 0 wall, 1 or 2 floor
  int m_nLevel = 0;
  unsigned m_texFloor = 0;
  unsigned m_texWall = 0;
  unsigned m_texTop = 0;
  unsigned m_texLandscape = 0;

 private:
  void DrawCells(const Vector3* eye);
  bool IsWall(int r, int c) const;
};
