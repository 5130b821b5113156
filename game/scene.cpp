#include <GL/gl.h>

#include "game/game.h"

// The whole initial GL state, set again on every size change. This is the only place that turns
// lighting on, so only the first play frame after it is drawn lit (the board and the hero turn it
// off as they draw).
int CGame::InitScene() {
  ScreenLost();  // the state a title frame left behind is gone
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.1f, 0.1f, 0.5f, 0.0f);
  UpdateCamera();

  // Point lights, placed while the model-view matrix holds the current camera view, so they stay
  // fixed relative to the eye until the next scene set-up.
  const GLfloat noDirection[] = {0.0f, 0.0f, 0.0f};
  const GLfloat position0[] = {100.0f, 100.0f, 100.0f, 1.0f};
  const GLfloat position1[] = {0.0f, 0.0f, 1000.0f, 1.0f};
  const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, noDirection);
  glLightfv(GL_LIGHT0, GL_POSITION, position0);
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, noDirection);
  glLightfv(GL_LIGHT1, GL_POSITION, position1);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glEnable(GL_LIGHTING);
  UpdateCamera();
  return 1;
}
