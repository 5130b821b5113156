// Size changes while playing (Alt+Enter, the player resizing the window): the view follows the new
// size and nothing of the game itself moves on or starts again.
#include <gtest/gtest.h>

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

}  // namespace
