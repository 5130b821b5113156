// BMP pictures made into textures in a real offscreen GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/world/picture_writer.h"
#include "world/bmp_texture.h"

namespace {

// A BMP whose top `redRows` rows are red and the others blue.
void WriteRedOverBlue(const char* name, int width, int height, int redRows, int bitCount = 24) {
  // Writes red for the top redRows rows and blue for the rest. bitCount is passed through, so the
  // refusal test can write an 8-bit file with the same writer.
  WriteBandedBmp(name, width, height, redRows, {255, 0, 0}, {0, 0, 255}, bitCount);
}

// Reads a mip level of whatever 2D texture is bound, which relies on MakeBmpTexture leaving its
// texture bound. The level's size is read first so the buffer holds exactly width * height * 3
// bytes, e.g. 192 for 8 x 8.
std::vector<uint8_t> Level(int level, int* width, int* height) {
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, height);
  std::vector<uint8_t> rgb(static_cast<size_t>(*width) * *height * 3);
  // With alignment 1, rows come back unpadded, so a 2-texel row takes 6 bytes, matching the 6 * y
  // indexing below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// The game supplies the GL context the textures are made in.
class BmpTexture : public testing::Test {
 protected:
  testing_support::GameHarness harness_;
};

TEST_F(BmpTexture, TheTopRowOfThePictureIsTextureRowZeroWithAFullMipmapChain) {
  WriteRedOverBlue("halves.bmp", 8, 8, 4);
  GLuint texture = 0;
  testing_support::DialogRecorder dialogs;
  ASSERT_TRUE(MakeBmpTexture("halves.bmp", GL_REPEAT, "Board", &texture));
  // The recorder collects the dialogs shown while it lives; a successful load shows none.
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_NE(texture, 0u);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), texture);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

  GLint wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  EXPECT_EQ(wrapS, GL_REPEAT);
  EXPECT_EQ(wrapT, GL_REPEAT);
  // A mipmap minification filter only samples correctly once every level exists.
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(magFilter, GL_LINEAR);

  int width = 0, height = 0;
  std::vector<uint8_t> rgb = Level(0, &width, &height);
  ASSERT_EQ(width, 8);
  ASSERT_EQ(height, 8);
  // Texel (0, 0) is red, so the picture's top row became texture row zero.
  EXPECT_EQ((std::vector<uint8_t>(rgb.begin(), rgb.begin() + 3)), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ((std::vector<uint8_t>(rgb.end() - 3, rgb.end())), (std::vector<uint8_t>{0, 0, 255}));
  // An 8 x 8 level halves to 4, 2 and then 1, so level 3 is 1 x 1 if the chain is complete. Only
  // the size is checked.
  Level(3, &width, &height);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 1);
}

TEST_F(BmpTexture, RowsOfSixBytesReachTheTextureWithoutShear) {
  // Two pixels a row, a size GLU keeps: any row alignment but 1 would shift every later row.
  WriteRedOverBlue("narrow.bmp", 2, 4, 2);
  GLuint texture = 0;
  ASSERT_TRUE(MakeBmpTexture("narrow.bmp", GL_CLAMP, "Board", &texture));
  int width = 0, height = 0;
  std::vector<uint8_t> rgb = Level(0, &width, &height);
  ASSERT_EQ(width, 2);
  ASSERT_EQ(height, 4);
  // Each row is two texels of three bytes: rows 0 and 1 red, rows 2 and 3 blue.
  const std::vector<uint8_t> red = {255, 0, 0, 255, 0, 0}, blue = {0, 0, 255, 0, 0, 255};
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + 6 * y, rgb.begin() + 6 * y + 6), y < 2 ? red : blue)
        << "row " << y;
}

TEST_F(BmpTexture, AnUnreadablePictureIsReportedWithTheOwnersCaptionAndMakesNoTexture) {
  // The trailing 8 writes an 8-bit BMP, a form MakeBmpTexture refuses.
  WriteRedOverBlue("eight_bit.bmp", 4, 4, 2, 8);
  // A nonzero value, to show that a failed load leaves the output untouched.
  GLuint texture = 12345;
  testing_support::DialogRecorder dialogs;
  EXPECT_FALSE(MakeBmpTexture("eight_bit.bmp", GL_CLAMP, "Bomb", &texture));
  EXPECT_FALSE(MakeBmpTexture("missing.bmp", GL_CLAMP, "Board", &texture));
  EXPECT_EQ(texture, 12345u);
  // One dialog for each failed call, in call order, captioned with the caption argument.
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "Bomb");
  EXPECT_EQ(dialogs.Shown()[0].texts, std::vector<std::string>{"Can't load image"});
  EXPECT_EQ(dialogs.Shown()[1].caption, "Board");
}

}  // namespace
