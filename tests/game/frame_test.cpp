#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;
using testing_support::Rgb;

// True when some pixel of the rectangle has exactly the colour (r, g, b) (channels 0 or 255).
bool HasColour(GameHarness& h, int x0, int y0, int x1, int y1, Rgb colour) {
  std::vector<unsigned char> pixels(size_t(x1 - x0) * (y1 - y0) * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, h.Game().m_nHeight - y1, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    if (pixels[i] == colour.r && pixels[i + 1] == colour.g && pixels[i + 2] == colour.b) return true;
  }
  return false;
}

TEST(Frame, PlayScreenShowsTheFourHeadUpTextsInTheirColours) {
  GameHarness h;
  h.Press(plat::VK_SPACE);
  h.Tick(2);
  struct Case {
    int y;
    Rgb colour;
  } cases[] = {{100, {0, 255, 0}}, {150, {0, 255, 255}}, {200, {255, 0, 0}}, {250, {255, 0, 255}}};
  for (const Case& c : cases) {
    // Text stands on its raster position: glyphs rise above the baseline at y.
    EXPECT_TRUE(HasColour(h, 874, c.y - 26, 1024, c.y + 4, c.colour)) << c.y;
    EXPECT_FALSE(HasColour(h, 700, c.y - 26, 872, c.y + 4, c.colour)) << c.y;
  }
  // The banner "Level 1" starts at (412, 192), in cyan.
  EXPECT_TRUE(HasColour(h, 412, 166, 530, 196, {0, 255, 255}));
  EXPECT_FALSE(HasColour(h, 380, 166, 410, 196, {0, 255, 255}));
}

TEST(Frame, BannerShowsForTheFirst101PlayFramesOnly) {
  GameHarness h;
  CGame& game = h.Game();
  h.Tick(5);  // title frames count nothing
  EXPECT_EQ(game.m_nIntroTicks, 0);
  h.Press(plat::VK_SPACE);
  h.Tick(100);
  EXPECT_EQ(game.m_bLevelIntro, 1);
  EXPECT_EQ(game.m_nIntroTicks, 100);
  h.Tick(1);  // the 101st frame ends the banner, and still shows it
  EXPECT_EQ(game.m_bLevelIntro, 0);
  EXPECT_TRUE(HasColour(h, 412, 166, 530, 196, {0, 255, 255}));
  h.Tick(1);
  EXPECT_EQ(game.m_nIntroTicks, 0);
  EXPECT_FALSE(HasColour(h, 412, 166, 530, 196, {0, 255, 255}));
}

TEST(Frame, DropGateReopensAfterElevenFramesOnEveryScreen) {
  GameHarness h;
  g_bBombReady = 0;
  g_nBombCooldown = 0;
  for (int frame = 1; frame <= 10; ++frame) {
    h.Tick();
    EXPECT_EQ(g_bBombReady, 0) << frame;
    EXPECT_EQ(g_nBombCooldown, frame);
  }
  h.Tick();
  EXPECT_EQ(g_bBombReady, 1);
  EXPECT_EQ(g_nBombCooldown, 0);
}

TEST(Frame, TitleQuadFillsTheWindow) {
  GameHarness h;
  h.Tick();
  const Rgb clear = {25, 25, 127};
  const int points[][2] = {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}};
  for (const auto& p : points) {
    Rgb pixel = h.Pixel(p[0], p[1]);
    EXPECT_FALSE(std::abs(pixel.r - clear.r) < 3 && std::abs(pixel.b - clear.b) < 3)
        << p[0] << "," << p[1];
  }
}

TEST(Frame, GameOverScreenShowsTheTableAndItsHint) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  h.Tick();  // a game over follows play, whose first frame turned the lighting off
  game.m_bGameOver = 1;
  game.m_bTitleScreen = 1;
  game.m_scores[0] = {"Ann", 100};
  h.Tick(2);
  const int x = 1024 / 2 - 150;
  EXPECT_TRUE(HasColour(h, x, 50 - 26, x + 200, 54, {255, 255, 0}));  // "The Best:"
  for (int i = 0; i < 5; ++i) {
    int y = 100 + 50 * i;
    EXPECT_TRUE(HasColour(h, x, y - 26, x + 300, y + 4, {255, 0, 255})) << i;
  }
  EXPECT_TRUE(HasColour(h, x, 350 - 26, x + 400, 354, {255, 255, 0}));
}

}  // namespace
