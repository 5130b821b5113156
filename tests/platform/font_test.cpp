// The game's font lists: one per code from 0 to 254 in a bold 30-pixel face, built by the platform
// layer at the game's start.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

TEST(Font, ListsCoverTheCodesZeroTo254) {
  GameHarness h;
  EXPECT_TRUE(glIsList(1000));
  EXPECT_TRUE(glIsList(1254));
  EXPECT_FALSE(glIsList(1255));
  GLint base;
  glGetIntegerv(GL_LIST_BASE, &base);
  EXPECT_EQ(base, 1000);
}

// Draws text with the game's lists and returns the raster position's x advance.
float Advance(const std::string& text) {
  glRasterPos2f(-1, 0);
  GLfloat before[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  GLfloat after[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
  return after[0] - before[0];
}

TEST(Font, AByte255DrawsNothingAndTheRestDrawsInFull) {
  GameHarness h;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  float plain = Advance("AB");
  EXPECT_GT(plain, 20);
  EXPECT_FLOAT_EQ(Advance(std::string("A\xff" "B")), plain);
  // A bold 30-pixel cell: a capital is well over ten pixels wide.
  EXPECT_GT(Advance("W"), 20);
  EXPECT_GT(Advance("\xe9"), 5);  // Windows-1252 e acute has a glyph
}

}  // namespace
