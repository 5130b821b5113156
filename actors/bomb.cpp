#include "actors/bomb.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "actors/random_fraction.h"
#include "audio/sound_effects.h"
#include "game/game.h"
#include "world/mesh.h"

namespace {

constexpr float kEighthTurn = 0.7853982f;  // 45 degrees in single precision
constexpr int kIgnitionFuse = 10;

void DrawSolidSphere(double radius) {
  // A quadric holds no GL objects, so one serves every context for the program's life.
  static GLUquadric* const quadric = [] {
    GLUquadric* q = gluNewQuadric();
    gluQuadricDrawStyle(q, GLU_FILL);
    gluQuadricNormals(q, GLU_SMOOTH);
    return q;
  }();
  gluSphere(quadric, radius, 16, 16);
}

}  // namespace

void CBomb::Init(float x, float y, float z, CGame* game) {
  m_vPos = {x, y, z};
  m_pGame = game;
  m_nFuse = 30;
  m_bExploding = 0;
  m_nBlast = 0;
  for (Vector3& fragment : m_vFragments) fragment = {0.0f, 0.0f, 0.0f};
}

void CBomb::Draw() {
  glPushMatrix();
  if (m_bExploding) {
    glTranslatef(m_vPos.x, m_vPos.y, m_vPos.z);
    Matrix4 rotation;
    MatIdentity(&rotation);
    MatRotate(&rotation, 0, 0, kEighthTurn);
    Matrix4 turned;
    MatIdentity(&turned);
    // The fragments fly outward along the eight compass directions, slowing as they go.
    const double spread = std::sqrt(m_nBlast * 0.1);
    for (Vector3& fragment : m_vFragments) {
      Matrix4 next;
      MatMultiply(&next, &turned, &rotation);
      turned = next;
      const Vector3 direction = {turned.m[0], turned.m[1], turned.m[2]};
      VecScaled(&fragment, &direction, spread);
      glDisable(GL_TEXTURE_2D);
      glPushMatrix();
      glTranslatef(fragment.x, fragment.y, fragment.z);
      glColor3f(static_cast<float>(1 - spread), static_cast<float>(spread),
                static_cast<float>(RandomFraction()));
      DrawSolidSphere(0.1);
      glPopMatrix();
    }
    ++m_nBlast;
  } else {
    // The shiver is drawn only; the bomb itself stays where it was dropped.
    const double u1 = RandomFraction();
    const double u2 = RandomFraction();
    const double u3 = RandomFraction();
    glTranslated(m_vPos.x + u3 / 30, m_vPos.y + u2 / 30, m_vPos.z + u1 * 0.1);
    glEnable(GL_TEXTURE_2D);
    DrawMesh(BombMesh);
  }
  glPopMatrix();
  if (--m_nFuse == kIgnitionFuse) {
    m_pGame->PlayEffect(SOUND_BOMB);
    m_bExploding = 1;
    m_nBlast = 0;
  }
}
