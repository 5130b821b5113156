#include <GL/gl.h>

#include "actors/enemy.h"
#include "world/mesh.h"

// The mesh stands on its origin facing +x, so the orientation turns it to the heading.
void CEnemy::Draw() {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_nTexture);
  glPushMatrix();
  glTranslatef(m_vPos.x, m_vPos.y, m_vPos.z);
  glMultMatrixf(m_orient.m);
  DrawMesh(EnemyMesh);
  glPopMatrix();
  glDisable(GL_TEXTURE_2D);
}
