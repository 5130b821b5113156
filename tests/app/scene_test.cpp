/*
 * Checks the GL state that InitScene leaves on the harness's context. This covers pixel unpacking,
 * the texture mode, vertex arrays, depth testing, shading, the clear colour, the lights and the
 * matrix mode. The second test rebuilds light 1's eye-space position from the current modelview
 * matrix. It therefore also needs InitScene to leave the start camera's view in place after the
 * light is placed.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

TEST(InitScene, SetsTheInitialState) {
  GameHarness h;
  h.Game().InitScene();
  GLint value;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
  EXPECT_EQ(value, GL_DECAL);
  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LEQUAL);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.1f);
  EXPECT_FLOAT_EQ(clear[1], 0.1f);
  EXPECT_FLOAT_EQ(clear[2], 0.5f);
  EXPECT_FLOAT_EQ(clear[3], 0.0f);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  GLfloat ambient[4];
  glGetLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  EXPECT_FLOAT_EQ(ambient[0], 0.1f);
  EXPECT_FLOAT_EQ(ambient[3], 1.0f);
  GLfloat diffuse[4];
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  EXPECT_FLOAT_EQ(diffuse[0], 0.0f);  // light 1 keeps its black default
  GLfloat cutoff;
  glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
  // A cutoff of 180 means light 0 shines in every direction rather than as a spotlight.
  EXPECT_FLOAT_EQ(cutoff, 180.0f);
  glGetIntegerv(GL_MATRIX_MODE, &value);
  EXPECT_EQ(value, GL_MODELVIEW);
}

TEST(InitScene, LightPositionsAreFixedRelativeToTheEyeOfThatMoment) {
  GameHarness h;
  CGame& game = h.Game();
  game.InitScene();
  GLfloat position[4];
  glGetLightfv(GL_LIGHT1, GL_POSITION, position);  // stored in eye coordinates
  GLdouble model[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  // (0, 0, 1000) through the camera view of the start pose.
  for (int row = 0; row < 3; ++row) {
    // The matrix is column-major, so the point (0, 0, 1000) maps to column 2 times 1000 plus the
    // translation column. For x that is m[8] * 1000 + m[12].
    double expected = model[8 + row] * 1000 + model[12 + row];
    // The tolerance of 0.01 allows for float storage of values near 1000.
    EXPECT_NEAR(position[row], expected, 1e-2);
  }
  // A w of 1 makes light 1 positional, not directional.
  EXPECT_FLOAT_EQ(position[3], 1.0f);
}

}  // namespace
