#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "game/game.h"

namespace {
constexpr float kHalfFieldOfView = 0.39269909f;  // pi / 8
}

// Behind and above the hero: 6 units back along its heading, 5 up, looking at the point 0.5 above
// the floor under it. The hero's height is ignored, so jumps do not move the camera.
void CGame::UpdateCamera() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, m_fAspect, 0.1f, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Vector3 d = {m_hero.m_orient.m[0], m_hero.m_orient.m[1], m_hero.m_orient.m[2]};
  m_vTarget = m_hero.m_vPos;
  m_vTarget.z = 0.5f;
  VecScale(&d, 6.0);
  VecSub(&m_vEye, &m_vTarget, &d);
  m_vEye.z = m_vEye.z + 5.0f;
  gluLookAt(m_vEye.x, m_vEye.y, m_vEye.z, m_vTarget.x, m_vTarget.y, m_vTarget.z, m_viewAxes[6],
            m_viewAxes[7], m_viewAxes[8]);
}

void CGame::SetViewSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  m_fAspect = static_cast<float>(static_cast<double>(width) / height);
}

// The world point drawn at window pixel (x, y), in the plane through the target that faces the eye.
void CGame::ScreenToWorld(int x, int y, Vector3* out) {
  Vector3 view;
  VecSub(&view, &m_vEye, &m_vTarget);
  double distance = VecLength(&view);
  double halfHeight = distance * std::tan(kHalfFieldOfView);
  double kx = -((x - m_nWidth / 2) * halfHeight / (m_nWidth * 0.5)) * m_fAspect;
  double ky = (y - m_nHeight / 2) * halfHeight / (m_nHeight * 0.5);
  Vector3 toEye = view;
  VecNormalize(&toEye);
  const Vector3 down = {0.0f, 0.0f, -1.0f};
  Vector3 left;
  VecCross(&left, &down, &toEye);
  VecNormalize(&left);
  Vector3 below;
  VecCross(&below, &toEye, &left);
  VecScaled(&below, &below, ky);
  VecScaled(&left, &left, kx);
  VecAdd(out, &m_vTarget, &below);
  VecAdd(out, out, &left);
}
