#include "world/hero.h"

#include <cmath>

#include "world/board.h"

int g_bSliding = 0;
int g_nJumpDir = 1;
int g_nBob = 0;
int g_nBobStep = 1;

namespace {

constexpr float kHalfSize = 0.25f;  // the hero's collision box reaches this far on every axis
constexpr float kSlide = 0.1f;
constexpr float kFloorZ = 0.5f;
constexpr float kWallTopZ = 1.5f;
constexpr double kJumpRise = 0.2;
// The middles of the border cells: the hero gets there only above the border walls.
constexpr float kLowLimit = -6.5f;
constexpr float kHighLimit = 7.5f;

float Clamp(float v) {
  if (v <= kLowLimit) return kLowLimit;
  if (v >= kHighLimit) return kHighLimit;
  return v;
}

}  // namespace

int CHero::Init() {
  m_vPos = {-5.5f, -5.5f, kFloorZ};
  m_fBaseZ = kFloorZ;
  m_bJumping = 0;
  MatIdentity(&m_orient);
  return LoadTextures();
}

int CHero::StartJump() {
  const int wasJumping = m_bJumping;
  if (!m_bJumping) {
    m_bJumping = 1;
    m_nJumpTicks = 5;
  }
  return wasJumping;
}

// A blocked step becomes a slide along the wall, tested like a step of its own. After a free
// slide the next blocked step, in this tick or a later one, gives nothing and re-arms the slide,
// so pushing along a wall slides on every other tick.
Vector3 CHero::CollideStep(Vector3 step) {
  Vector3 result = step;
  Vector3 to;
  VecAdd(&to, &m_vPos, &step);
  const Box box = {to.x - kHalfSize, to.y - kHalfSize, to.z - kHalfSize,
                   to.x + kHalfSize, to.y + kHalfSize, to.z + kHalfSize};
  const int wall = m_pBoard->FindWall(&box);
  if (wall < 0) return result;
  if (g_bSliding == 1) {
    g_bSliding = 0;
    return {0.0f, 0.0f, 0.0f};
  }
  // Distances from the current position (not the wanted one) to the wall cell's centre; a tie
  // slides along x. A zero component of the step slides toward the negative side.
  const double dx = std::fabs(wall / 15 - 6.5 - m_vPos.x);
  const double dy = std::fabs(wall % 15 - 6.5 - m_vPos.y);
  if (dy < dx)
    result = {0.0f, step.y > 0 ? kSlide : -kSlide, step.z};
  else
    result = {step.x > 0 ? kSlide : -kSlide, 0.0f, step.z};
  g_bSliding = 1;
  return CollideStep(result);
}

// The footprint is tested over the walls' whole height, whatever the hero's own height: a jump
// that ends above a wall lands on it, and walking off the last wall drops to the floor at once.
void CHero::UpdateBaseZ() {
  const Box footprint = {m_vPos.x - kHalfSize, m_vPos.y - kHalfSize, 0.0f,
                         m_vPos.x + kHalfSize, m_vPos.y + kHalfSize, 1.0f};
  if (m_pBoard->FindWall(&footprint) >= 0) {
    if (m_bJumping == 1) m_fBaseZ = kWallTopZ;
  } else {
    m_fBaseZ = kFloorZ;
  }
}

void CHero::ClampToBoard() {
  m_vPos.x = Clamp(m_vPos.x);
  m_vPos.y = Clamp(m_vPos.y);
}

// Seven frames up by 0.2, four down, and the twelfth snaps to the resting height.
void CHero::AdvanceJump() {
  m_vPos.z = static_cast<float>(m_vPos.z + g_nJumpDir * kJumpRise);
  if (m_nJumpTicks < 0) g_nJumpDir = -1;
  if (m_nJumpTicks < -5) {
    m_bJumping = 0;
    m_vPos.z = m_fBaseZ;
    g_nJumpDir = 1;
  }
  --m_nJumpTicks;
}
