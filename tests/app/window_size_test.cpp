// Size changes while playing (Alt+Enter, the player resizing the window): the view follows the new
// size and nothing of the game itself moves on or starts again.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/keys.h"
#include "platform/messages.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

void Resize(GameHarness& h, int width, int height) {
  plat::Message size;
  size.kind = plat::MsgKind::Size;
  size.window = h.Dlg().m_hWnd;
  size.width = width;
  size.height = height;
  plat::Dispatch(size);
}

TEST(SizeChange, TheLevelBannerStillLastsItsFramesAndTheViewTakesTheNewSize) {
  GameHarness h;
  h.Press(plat::VK_SPACE);
  h.Tick(30);
  Resize(h, 800, 600);
  EXPECT_EQ(h.Game().m_nWidth, 800);
  EXPECT_EQ(h.Game().m_nHeight, 600);
  h.Tick(30);
  Resize(h, 1024, 768);
  h.Tick(40);
  ASSERT_TRUE(h.Game().m_bLevelIntro) << "the banner ended early";
  h.Tick(1);
  EXPECT_FALSE(h.Game().m_bLevelIntro) << "the banner did not end on its 101st frame";
  EXPECT_EQ(h.Game().m_nLives, 3);
  EXPECT_EQ(h.Game().m_board.m_nLevel, 0);
}

// A bare X server lets a player make the window wider or taller than the renderer can draw. The
// view and the viewport stop at the renderer's limits, the window (here the harness's 1024 x 768)
// is not made larger to match, and the game goes on ticking and drawing.
TEST(SizeChange, BeyondTheRenderersLimitsTheViewStopsAtThemAndTheGameGoesOn) {
  GameHarness h;
  GLint limits[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limits);
  ASSERT_GT(limits[0], 0);
  ASSERT_LT(std::max(limits[0], limits[1]), 24000) << "no size beyond the limits to try";
  h.Press(plat::VK_SPACE);
  for (auto [width, height] : {std::pair{24000, 768}, {768, 24000}, {24000, 24000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Resize(h, width, height);
    const int wantWidth = std::min(width, limits[0]), wantHeight = std::min(height, limits[1]);
    EXPECT_EQ(h.Game().m_nWidth, wantWidth);
    EXPECT_EQ(h.Game().m_nHeight, wantHeight);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], wantWidth);
    EXPECT_EQ(viewport[3], wantHeight);
    EXPECT_EQ(h.Dlg().m_pDC->Width(), 1024);
    EXPECT_EQ(h.Dlg().m_pDC->Height(), 768);
    h.Tick(10);
  }
  // The banner's 101 frames run out: every tick went on.
  h.Tick(71);
  EXPECT_FALSE(h.Game().m_bLevelIntro);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
