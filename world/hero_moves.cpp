// The held keys' actions on the hero, applied by the tick before the frame is drawn.
#include "game/game.h"

namespace {

constexpr double kStep = 0.1;
constexpr double kTurn = 0.07;

void Step(CHero* hero, double length) {
  const Vector3 facing = {hero->m_orient.m[0], hero->m_orient.m[1], hero->m_orient.m[2]};
  Vector3 step;
  VecScaled(&step, &facing, length);
  const Vector3 moved = hero->CollideStep(step);
  VecAdd(&hero->m_vPos, &hero->m_vPos, &moved);
}

// Positive angles turn counter-clockwise seen from above.
void Turn(CHero* hero, double angle) {
  Matrix4 turn;
  MatIdentity(&turn);
  MatRotate(&turn, 0, 0, angle);
  const Matrix4 orient = hero->m_orient;
  MatMultiply(&hero->m_orient, &orient, &turn);
}

}  // namespace

void CGame::StepForward() { Step(&m_hero, kStep); }
void CGame::StepBackward() { Step(&m_hero, -kStep); }
void CGame::TurnRight() { Turn(&m_hero, -kTurn); }
void CGame::TurnLeft() { Turn(&m_hero, kTurn); }
void CGame::Jump() { m_hero.StartJump(); }
