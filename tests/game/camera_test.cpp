/*
 * Tests of the camera: UpdateCamera places target and eye, SetViewSize keeps the size and aspect,
 * and ScreenToWorld maps window pixels onto world points, checked by projecting them back through
 * the GL matrices and viewport current after the update.
 */
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>

#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

void ExpectVec(const Vector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5);
  EXPECT_NEAR(v.y, y, 1e-5);
  EXPECT_NEAR(v.z, z, 1e-5);
}

TEST(Camera, FollowsFromBehindAndAboveAndIgnoresTheHeroHeight) {
  GameHarness h;
  CGame& game = h.Game();
  game.UpdateCamera();
  // The eye sits at the target plus (-6, 0, 5): 6 units back along x and 5 up.
  ExpectVec(game.m_vTarget, -5.5f, -5.5f, 0.5f);
  ExpectVec(game.m_vEye, -11.5f, -5.5f, 5.5f);
  game.m_hero.m_vPos.z = 1.3f;  // in the air
  game.UpdateCamera();
  ExpectVec(game.m_vTarget, -5.5f, -5.5f, 0.5f);
  ExpectVec(game.m_vEye, -11.5f, -5.5f, 5.5f);
}

TEST(Camera, SetViewSizeRecordsTheAspect) {
  GameHarness h;
  EXPECT_EQ(h.Game().m_nWidth, 1024);
  EXPECT_EQ(h.Game().m_nHeight, 768);
  // 1024 / 768 as a float.
  EXPECT_FLOAT_EQ(h.Game().m_fAspect, 1.3333334f);
  h.Game().SetViewSize(0, 0);  // minimised
  // The float division 0 / 0 leaves the aspect NaN.
  EXPECT_TRUE(std::isnan(h.Game().m_fAspect));
}

TEST(Camera, ScreenToWorldMapsTheWindowOntoTheViewAtTheTarget) {
  GameHarness h;
  CGame& game = h.Game();
  game.UpdateCamera();
  Vector3 p;
  // The window's centre (512, 384) maps onto the target itself.
  game.ScreenToWorld(512, 384, &p);
  ExpectVec(p, game.m_vTarget.x, game.m_vTarget.y, game.m_vTarget.z);

  // Every corner projects back onto its own window corner.
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int corners[4][2] = {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}};
  for (const auto& corner : corners) {
    game.ScreenToWorld(corner[0], corner[1], &p);
    GLdouble wx, wy, wz;
    ASSERT_TRUE(gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz));
    EXPECT_NEAR(wx, corner[0], 0.01);
    // gluProject counts y up from the bottom, window y down from the top, so corner (0, 0) expects
    // wy 768.
    EXPECT_NEAR(768 - wy, corner[1], 0.01);
  }
  // The top left lies up and to the left of the target: the hero faces +x, so left is +y.
  game.ScreenToWorld(0, 0, &p);
  EXPECT_GT(p.y, game.m_vTarget.y);
  EXPECT_GT(p.z, game.m_vTarget.z);
}

}  // namespace
