/*
 * Sets the board up at level 0 and finds the wall cells a box touches; a level's layout is
 * kBoardCells digits of LevelTable.
 */
#include "world/board.h"

#include "world/level_table.h"
#include "world/mesh.h"

namespace {

// The landscape's texture repeats this many times across the terrain.
constexpr float kLandscapeRepeat = 20.0f;

}  // namespace

bool CBoard::Setup() {
  m_nLevel = 0;
  LoadLevel();
  LoadTextures();
  ScaleMeshTexCoords(LandscapeMesh, kLandscapeRepeat);
  return true;
}

void CBoard::LoadLevel() {
  // A level past the last layout wraps round, reusing the layouts in order.
  const char* layout = LevelTable + kBoardCells * (m_nLevel % kLayoutCount);
  for (int i = 0; i < kBoardCells; ++i) m_cells[i] = static_cast<signed char>(layout[i] - '0');
}

int CBoard::FindWall(const Box* box) const {
  for (int r = 0; r < kBoardSide; ++r) {
    for (int c = 0; c < kBoardSide; ++c) {
      if (m_cells[kBoardSide * r + c] != 0) continue;
      // For example, r = 0 and c = 14 give x from -7 to -6 and y from 7 to 8.
      const Box cell = {r - 7.0f, c - 7.0f, 0.0f, r - 6.0f, c - 6.0f, 1.0f};
      if (BoxOverlap(&cell, box)) return kBoardSide * r + c;
    }
  }
  return -1;
}
