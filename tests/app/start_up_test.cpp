// Start-up where the desktop falls short: no GL context at all, a camera built before the hero
// has been placed, a window that never opened.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/game.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::ScratchFolder;

std::string ReadScores() {
  std::ifstream in("scores.dat", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Without a context every GL call has no effect: the textures, the hero's pictures, the title
// picture and the font are all built from nothing, the game plays on blind and saves its table.
TEST(WithoutGlContext, TheGameStartsPlaysAndSavesItsTable) {
  ASSERT_TRUE(testing_support::StartPlatform());
  ScratchFolder folder(true);
  {
    testing_support::DialogRecorder dialogs;
    CGame game;
    game.SetViewSize(1024, 768);
    game.InitGame();
    game.m_bTitleScreen = 0;
    for (int tick = 0; tick < 100; ++tick) {
      game.StepForward();
      if (tick % 20 == 0) game.DropBomb();
      game.RenderFrame();
    }
    EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().caption;
  }
  EXPECT_FALSE(ReadScores().empty());
}

// The first scene set-up runs before the hero's Init: the camera must already look along a
// heading, not straight down its own up vector.
TEST(CameraBeforeTheHero, GivesARegularView) {
  testing_support::GameHarness harness;
  CGame fresh;
  fresh.SetViewSize(1024, 768);
  fresh.UpdateCamera();
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (float v : m) ASSERT_TRUE(std::isfinite(v));
  // The rotation part of a view matrix has determinant 1.
  const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                    m[8] * (m[1] * m[6] - m[5] * m[2]);
  EXPECT_NEAR(det, 1.0f, 1e-4f);
}

// A window that could not be opened never read the table, so its game must not write one.
TEST(ScoreTable, ANeverLoadedTableIsNotSaved) {
  ScratchFolder folder(false);
  const std::string old = "Ann\t90\r\nBob\t80\r\n";
  std::ofstream("scores.dat", std::ios::binary) << old;
  { CGame game; }
  EXPECT_EQ(ReadScores(), old);
}

}  // namespace
