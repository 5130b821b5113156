#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/world/hero_fixture.h"
#include "tests/world/picture_writer.h"

namespace {

using testing_support::GameHarness;

TEST_F(HeroTest, FirstDrawnFrameIsAtRestThenTheBobRunsATwentyFourFrameCycle) {
  h_.Tick();
  EXPECT_EQ(g_nBob, 1);  // drawn with 0, and in pose 1
  EXPECT_FLOAT_EQ(hero_.m_vPos.z, 0.5f);
  // The counter after each of the next frames: it turns back once it has passed 5.
  const int after[] = {2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3,
                       -4, -5, -6, -5, -4, -3, -2, -1, 0, 1};
  for (int bob : after) {
    h_.Tick();
    EXPECT_EQ(g_nBob, bob);
    EXPECT_FLOAT_EQ(hero_.m_vPos.z, 0.5f) << "only the drawn model bobs";
  }
}

TEST_F(HeroTest, TheBobStandsStillBehindTheTitlePicture) {
  h_.Tick(3);
  game_.m_bTitleScreen = 1;
  h_.Tick(5);
  EXPECT_EQ(g_nBob, 3);
}

// Reads level 0 of the bound texture as rows of `components` bytes a texel.
std::vector<uint8_t> TextureRows(GLuint texture, GLenum format, int components, int* width,
                                 int* height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
  std::vector<uint8_t> texels(static_cast<size_t>(*width) * *height * components);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// The skin red over blue, the shadow black over white: both textures start with the bottom row.
TEST(HeroTextures, TextureRowZeroIsTheBottomOfThePicture) {
  GameHarness::Options options;
  options.prepare = [](const std::string& folder) {
    WriteBandedBmp(folder + "/Hero.bmp", 8, 8, 4, {255, 0, 0}, {0, 0, 255});
    WriteBandedBmp(folder + "/Shadow.bmp", 8, 8, 4, {0, 0, 0}, {255, 255, 255});
  };
  GameHarness h(options);
  CHero& hero = h.Game().m_hero;
  int width = 0, height = 0;
  std::vector<uint8_t> skin = TextureRows(hero.m_texHero, GL_RGB, 3, &width, &height);
  ASSERT_EQ(width, 8);
  ASSERT_EQ(height, 8);
  EXPECT_EQ(skin[0], 0);
  EXPECT_EQ(skin[2], 255);
  EXPECT_EQ(skin[3 * 8 * 7], 255);
  EXPECT_EQ(skin[3 * 8 * 7 + 2], 0);
  std::vector<uint8_t> shadow =
      TextureRows(hero.m_texShadow, GL_LUMINANCE_ALPHA, 2, &width, &height);
  ASSERT_EQ(height, 8);
  EXPECT_EQ(shadow[0], 255);
  EXPECT_EQ(shadow[1], 1) << "white is almost transparent";
  EXPECT_EQ(shadow[2 * 8 * 7], 255);
  EXPECT_EQ(shadow[2 * 8 * 7 + 1], 0) << "black is transparent";
}

TEST(HeroTextures, AMissingSkinIsReportedAndTheHeroIsDrawnWithoutIt) {
  GameHarness::Options options;
  options.prepare = [](const std::string& folder) { std::remove((folder + "/Hero.bmp").c_str()); };
  GameHarness h(options);
  CHero& hero = h.Game().m_hero;
  const auto& shown = h.Dialogs();
  ASSERT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](const testing_support::ShownDialog& d) {
                            return !d.texts.empty() && d.texts[0] == "Can't load image";
                          }),
            1);
  auto report = std::find_if(shown.begin(), shown.end(), [](const testing_support::ShownDialog& d) {
    return !d.texts.empty() && d.texts[0] == "Can't load image";
  });
  EXPECT_EQ(report->caption, "Hero");
  EXPECT_EQ(hero.m_texHero, 0u);
  EXPECT_NE(hero.m_texShadow, 0u);
  h.Press(plat::VK_SPACE);
  h.Tick(2);
  EXPECT_EQ(g_nBob, 2);
}

// The frame in which the hero is at the top of a jump, so its shadow on the floor shows.
std::vector<uint8_t> TopOfAJump(void (*prepare)(const std::string&)) {
  GameHarness::Options options;
  options.prepare = prepare;
  GameHarness h(options);
  h.Game().m_enemies.m_list.Clear();
  h.Game().m_hero.m_vPos = {-3.5f, -5.5f, 0.5f};  // two cells on: the border wall hides the start
  h.Press(plat::VK_SPACE);
  h.KeyDown(plat::VK_SHIFT);
  h.Tick(7);
  // The floor around the shadow, below the window's centre. The landscape stays out of it: its
  // texture coordinates grow with every game started in this process.
  const int x0 = 412, y0 = 330, width = 200, height = 170;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, h.Game().m_nHeight - y0 - height, width, height, GL_RGB, GL_UNSIGNED_BYTE,
               pixels.data());
  return pixels;
}

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// Black texels are transparent and white ones almost so; the game's own blob darkens the floor.
TEST(HeroShadow, OpacityFollowsThePicturesDarkness) {
  const std::vector<uint8_t> black = TopOfAJump([](const std::string& folder) {
    WriteBandedBmp(folder + "/Shadow.bmp", 8, 8, 0, {0, 0, 0}, {0, 0, 0});
  });
  const std::vector<uint8_t> white = TopOfAJump([](const std::string& folder) {
    WriteBandedBmp(folder + "/Shadow.bmp", 8, 8, 0, {0, 0, 0}, {255, 255, 255});
  });
  const std::vector<uint8_t> blob = TopOfAJump(nullptr);
  EXPECT_LE(LargestDifference(black, white), 1);
  EXPECT_GT(LargestDifference(black, blob), 40);
}

}  // namespace
