#include "actors/enemy.h"

#include "actors/random_fraction.h"
#include "world/board.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;  // 90 degrees in single precision
constexpr double kStepLength = 0.1;
constexpr float kHalfSize = 0.25f;

// The orientation turned counterclockwise about z by `quarters` quarter turns.
Matrix4 Turned(const Matrix4& orient, int quarters) {
  Matrix4 rotation;
  MatIdentity(&rotation);
  MatRotate(&rotation, 0, 0, quarters * kQuarterTurn);
  Matrix4 turned;
  MatMultiply(&turned, &orient, &rotation);
  return turned;
}

Vector3 StepAlong(const Matrix4& orient) {
  const Vector3 heading = {orient.m[0], orient.m[1], orient.m[2]};
  Vector3 d;
  VecScaled(&d, &heading, kStepLength);
  return d;
}

}  // namespace

void CEnemy::Init() {
  m_vPos = {0.0f, 0.0f, 0.5f};
  MatIdentity(&m_orient);
}

int CEnemy::IsBlocked(const Vector3& d) const {
  Vector3 p;
  VecAdd(&p, &m_vPos, &d);
  const Box box = {p.x - kHalfSize, p.y - kHalfSize, p.z - kHalfSize,
                   p.x + kHalfSize, p.y + kHalfSize, p.z + kHalfSize};
  return m_pBoard->FindWall(&box) >= 0 ? 1 : 0;
}

// The draws come in a fixed order (the turn when blocked, the chance, the spontaneous turn), so
// the walk is the same for the same generator sequence.
void CEnemy::Step() {
  const Vector3 d = StepAlong(m_orient);
  if (IsBlocked(d)) {
    m_orient = Turned(m_orient, static_cast<int>(RandomFraction() * 4));
  } else {
    VecAdd(&m_vPos, &m_vPos, &d);
  }
  if (static_cast<int>(RandomFraction() * 100) >= 5) return;
  const Matrix4 turned = Turned(m_orient, static_cast<int>(RandomFraction() * 4 + 1));
  if (!IsBlocked(StepAlong(turned))) m_orient = turned;
}
