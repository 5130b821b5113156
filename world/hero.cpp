#include "world/hero.h"

#include "game/game.h"

// Filled in with the maze world.
void CHero::Init() {
  MatIdentity(&m_orient);
  m_vPos = {-5.5f, -5.5f, 0.5f};
}

void CHero::Draw() {}

void CGame::StepForward() {}
void CGame::StepBackward() {}
void CGame::TurnRight() {}
void CGame::TurnLeft() {}
void CGame::Jump() {}
