#include "world/board.h"

// Filled in with the maze world.
bool CBoard::Setup() {
  m_nLevel = 0;
  LoadLevel();
  return true;
}

void CBoard::LoadLevel() {}

void CBoard::Draw() {}

int CBoard::FindWall(const Box*) const { return -1; }
