// "First.jpg" as the title screen's texture, in the running game.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/splash/jpeg_fixture.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

// Red in rows 0 to 15 and blue in rows 16 to 31, so a picture shown upside down puts blue at the
// top.
std::vector<uint8_t> RedOverBlue() {
  JpegFixture fixture;
  fixture.width = 48;  // rows of 144 bytes: packing matters only for widths GLU keeps
  fixture.height = 32;
  fixture.sample = [](int, int y) {
    return y < 16 ? std::vector<uint8_t>{255, 0, 0} : std::vector<uint8_t>{0, 0, 255};
  };
  return EncodeJpeg(fixture);
}

void WriteRedOverBlue(const std::string& folder) { WriteFile(folder + "/First.jpg", RedOverBlue()); }

void RemovePicture(const std::string& folder) { std::remove((folder + "/First.jpg").c_str()); }

void WriteNotAJpeg(const std::string& folder) { WriteFile(folder + "/First.jpg", {'h', 'e', 'l', 'l', 'o'}); }

void WriteCutPicture(const std::string& folder) {
  JpegFixture fixture;
  fixture.width = fixture.height = 64;
  fixture.sample = [](int x, int y) {
    return std::vector<uint8_t>{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 99};
  };
  std::vector<uint8_t> bytes = EncodeJpeg(fixture);
  bytes.resize(bytes.size() / 2);  // well past the headers
  WriteFile(folder + "/First.jpg", bytes);
}

// Binds the game's texture and asks for the width of level 0. GL reports 0 for a level with no
// image, which tells a named but empty texture from one that was filled.
GLint SplashWidth(CGame& game) {
  glBindTexture(GL_TEXTURE_2D, game.m_texSplash);
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width;
}

// All options keep their defaults except `prepare`, which runs in the working folder before the
// window is created.
GameHarness::Options With(void (*prepare)(const std::string&)) {
  GameHarness::Options options;
  options.prepare = prepare;
  return options;
}

// Rows 100 and 668 lie well inside the top and bottom halves of the 768-high window. The first
// loop prints one column of pixels to stderr.
TEST(SplashTexture, TheTopOfThePictureShowsAtTheTopOfTheWindow) {
  GameHarness h(With(WriteRedOverBlue));
  ASSERT_NE(h.Game().m_texSplash, 0u);
  h.Tick();
  for (int y = 0; y < 768; y += 48) { auto p = h.Pixel(512, y); fprintf(stderr, "y=%d %d %d %d\n", y, p.r, p.g, p.b); }
  // GL_CLAMP blends the outermost texels with the black border, so look a little inside.
  for (int x : {60, 512, 964}) {
    testing_support::Rgb top = h.Pixel(x, 100), bottom = h.Pixel(x, 668);
    EXPECT_GT(top.r, 200) << x;
    EXPECT_LT(top.b, 60) << x;
    EXPECT_GT(bottom.b, 200) << x;
    EXPECT_LT(bottom.r, 60) << x;
  }
}

// `hasImage` says whether the texture should end up with pixels. A file cut short still decodes,
// so that case expects one.
struct Unshown {
  const char* what;
  void (*prepare)(const std::string& folder);
  bool hasImage;
};

// Names the case in test output.
void PrintTo(const Unshown& c, std::ostream* os) { *os << c.what; }

class SplashFile : public testing::TestWithParam<Unshown> {};

// Each case must show no dialog, create the texture name and, after one tick, leave the title
// screen on (1).
TEST_P(SplashFile, IsSilentAndTheGameStarts) {
  GameHarness h(With(GetParam().prepare));
  EXPECT_TRUE(h.Dialogs().empty());
  EXPECT_NE(h.Game().m_texSplash, 0u);  // the name exists even without a picture
  EXPECT_EQ(SplashWidth(h.Game()) > 0, GetParam().hasImage);
  h.Tick();
  EXPECT_EQ(h.Game().m_bTitleScreen, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SplashFile,
                         testing::Values(Unshown{"missing", RemovePicture, false},
                                         Unshown{"not_a_jpeg", WriteNotAJpeg, false},
                                         Unshown{"cut_short", WriteCutPicture, true}),
                         [](const testing::TestParamInfo<Unshown>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
