// Every picture of the game as its texture: the sampling it is made with, and its image with the
// whole mipmap chain.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

// One texture to check: a label for test output, a function that fetches its GL name from a
// started game, and the wrap expected on both S and T and the minifying filter expected.
struct Case {
  const char* what;
  unsigned (*name)(CGame&);
  GLint wrap;
  GLint minFilter;
};

// Names the case in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Each parameter runs with a fresh GameHarness, so every case checks the textures of a newly
// started game.
class GameTexture : public testing::TestWithParam<Case> {};

TEST_P(GameTexture, HasItsSamplingAndAFullMipmapChain) {
  GameHarness h;
  const Case& c = GetParam();
  const unsigned texture = c.name(h.Game());
  // A zero name means the texture was never created, so the parameter checks below would be
  // meaningless.
  ASSERT_NE(texture, 0u);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  EXPECT_EQ(wrapS, c.wrap);
  EXPECT_EQ(wrapT, c.wrap);
  EXPECT_EQ(minFilter, c.minFilter);
  EXPECT_EQ(magFilter, GL_LINEAR);
  // GLU builds levels down to 1 x 1.
  int level = 0;
  // GL reports width 0 for a level that was never defined, so a chain that stops short fails here;
  // a 64 x 64 picture ends at level 6, and a 128 x 64 one goes through 2 x 1 at level 6 to 1 x 1
  // at level 7.
  for (GLint width = 0, height = 0;; ++level) {
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    ASSERT_GT(width, 0) << "level " << level;
    if (width == 1 && height == 1) break;
  }
  // Fails for a picture that is already 1 x 1 at level 0, which has no chain to check.
  EXPECT_GT(level, 0);
}

constexpr GLint kMipmapped = GL_LINEAR_MIPMAP_LINEAR;

// The last argument names each instance after its label, such as "hero", instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Pictures, GameTexture,
    testing::Values(
        Case{"wall", [](CGame& g) { return g.m_board.m_texWall; }, GL_CLAMP, kMipmapped},
        Case{"floor", [](CGame& g) { return g.m_board.m_texFloor; }, GL_CLAMP, kMipmapped},
        Case{"top", [](CGame& g) { return g.m_board.m_texTop; }, GL_CLAMP, kMipmapped},
        Case{"landscape", [](CGame& g) { return g.m_board.m_texLandscape; }, GL_REPEAT, kMipmapped},
        Case{"enemy", [](CGame& g) { return g.m_enemies.m_nTexture; }, GL_CLAMP, kMipmapped},
        Case{"bomb", [](CGame& g) { return g.m_bombs.m_nTexture; }, GL_CLAMP, kMipmapped},
        Case{"title", [](CGame& g) { return g.m_texSplash; }, GL_CLAMP, kMipmapped},
        // The hero's two keep GL's default wrap and sample no mipmaps.
        Case{"hero", [](CGame& g) { return g.m_hero.m_texHero; }, GL_REPEAT, GL_LINEAR},
        Case{"shadow", [](CGame& g) { return g.m_hero.m_texShadow; }, GL_REPEAT, GL_LINEAR}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
