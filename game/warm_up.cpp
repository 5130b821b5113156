#include <GL/gl.h>

#include "game/game.h"
#include "world/hero.h"
#include "world/mesh.h"

// A software renderer builds a shader for each combination of state the first time it draws with
// it, which made the first play frame several times slower than the others. This draws every
// combination the play frames use once, behind the title, into one scissored pixel that is cleared
// again; every GL state it touches is saved and restored, and no game state changes.
void CGame::WarmUp() {
  m_bWarmedUp = true;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);

  // The first play frame after the scene set-up draws the walls lit, the later ones unlit.
  glEnable(GL_LIGHTING);
  m_board.Draw();
  m_board.Draw();

  // The hero advances its bob and jump as it draws: a copy draws, the shared bob stays.
  const int bob = g_nBob, bobStep = g_nBobStep, jumpDir = g_nJumpDir;
  CHero hero = m_hero;
  hero.Draw();
  g_nBob = bob;
  g_nBobStep = bobStep;
  g_nJumpDir = jumpDir;

  if (CEnemy* enemy = m_enemies.m_list.Get(0)) enemy->Draw();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_bombs.m_nTexture);
  DrawMesh(BombMesh);
  // An explosion's fragments: plain coloured shapes.
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_TRIANGLES);
  glVertex3f(m_vTarget.x, m_vTarget.y, 0.5f);
  glVertex3f(m_vTarget.x + 0.1f, m_vTarget.y, 0.5f);
  glVertex3f(m_vTarget.x, m_vTarget.y + 0.1f, 0.5f);
  glEnd();

  // The head-up texts, with the level banner's count left as it was.
  const int intro = m_bLevelIntro, introTicks = m_nIntroTicks;
  m_bLevelIntro = 1;
  DrawHud();
  m_bLevelIntro = intro;
  m_nIntroTicks = introTicks;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}
