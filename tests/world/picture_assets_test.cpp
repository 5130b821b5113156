// The generated pictures in the game folder, read as the game reads them: every one loads, has
// power-of-two sides, the valley grass tiles without a seam, and the shadow turns into a soft blob
// that is clear outside and densest in its middle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/math3d.h"
#include "world/bmp_image.h"

namespace {

std::string GamePicture(const char* name) {
  const char* folder = std::getenv("BOOMVALE_GAME_DIR");
  return std::string(folder ? folder : ".") + "/" + name;
}

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(PictureAssetsTest, EveryPictureLoadsWithPowerOfTwoSides) {
  for (const char* name : {"wood.bmp", "board.bmp", "top.bmp", "LandScape.bmp", "Hero.bmp",
                           "Shadow.bmp", "Enemy1.bmp", "bomb.bmp"}) {
    SCOPED_TRACE(name);
    CBmpImage image;
    ASSERT_TRUE(image.LoadBmp(GamePicture(name).c_str()));
    EXPECT_TRUE(PowerOfTwo(image.Width()) && image.Width() >= 64) << image.Width();
    EXPECT_TRUE(PowerOfTwo(image.Height()) && image.Height() >= 64) << image.Height();
  }
}

// Mean colour difference between column (or row) a and b.
double LineDifference(CBmpImage& image, bool columns, int a, int b) {
  int length = columns ? image.Height() : image.Width();
  double sum = 0;
  for (int i = 0; i < length; ++i) {
    RgbPixel& p = columns ? image.PixelAt(a, i) : image.PixelAt(i, a);
    RgbPixel& q = columns ? image.PixelAt(b, i) : image.PixelAt(i, b);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  return sum / length;
}

TEST(PictureAssetsTest, GrassTilesWithoutASeam) {
  // The valley repeats it twenty times: its last column must run on into its first like any two
  // neighbouring columns do, and the same for rows.
  CBmpImage grass;
  ASSERT_TRUE(grass.LoadBmp(GamePicture("LandScape.bmp").c_str()));
  for (bool columns : {true, false}) {
    SCOPED_TRACE(columns ? "columns" : "rows");
    int size = columns ? grass.Width() : grass.Height();
    double inner = 0;
    for (int i = 0; i + 1 < size; ++i) inner += LineDifference(grass, columns, i, i + 1);
    inner /= size - 1;
    EXPECT_LT(LineDifference(grass, columns, size - 1, 0), 1.5 * inner);
  }
}

TEST(PictureAssetsTest, ShadowIsClearOutsideAndDensestInTheMiddle) {
  CBmpImage shadow;
  ASSERT_TRUE(shadow.LoadBmp(GamePicture("Shadow.bmp").c_str()));
  const int w = shadow.Width(), h = shadow.Height();
  std::vector<unsigned char> pairs(2 * w * h);
  RgbToAlpha(w * h, shadow.Data(), pairs.data());
  auto alpha = [&](int x, int y) { return static_cast<int>(pairs[2 * (x + y * w) + 1]); };

  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_EQ(alpha(corner % 2 ? w - 1 : 0, corner / 2 ? h - 1 : 0), 0) << "corner " << corner;
  }
  // Along a radius the opacity never grows, from a dense middle to nothing; no hole on the way.
  const int cx = w / 2, cy = h / 2;
  EXPECT_GE(alpha(cx, cy), 128);
  int previous = alpha(cx, cy);
  for (int x = cx + 1; x < w; ++x) {
    SCOPED_TRACE("x " + std::to_string(x));
    EXPECT_LE(alpha(x, cy), previous);
    if (previous > 0 && x < cx + w * 2 / 5) {
      EXPECT_GT(alpha(x, cy), 0);
    }
    previous = alpha(x, cy);
  }
}

}  // namespace
