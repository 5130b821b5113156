// Play frames rendered offscreen and read back, pixels traced to the world through the depth buffer.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/game_harness.h"
#include "world/bmp_image.h"
#include "world/mesh.h"

namespace {

using testing_support::GameHarness;
using testing_support::Rgb;

// Every game started scales the landscape's texture coordinates; each test puts them back, so the
// next game in this process starts from the stored ones.
class WorldFrame : public testing::Test {
 protected:
  WorldFrame()
      : stored_(LandscapeMesh.m_pVertices,
                LandscapeMesh.m_pVertices + 6 * LandscapeMesh.m_nVertices) {}
  ~WorldFrame() override { std::copy(stored_.begin(), stored_.end(), LandscapeMesh.m_pVertices); }

  const std::vector<float> stored_;
};

struct Mean {
  double r = 0, g = 0, b = 0;
  int count = 0;
  void Add(double red, double green, double blue) {
    r += red;
    g += green;
    b += blue;
    ++count;
  }
  Mean Result() const { return {r / count, g / count, b / count, count}; }
};

Mean PictureMean(const std::string& path) {
  CBmpImage image;
  EXPECT_TRUE(image.LoadBmp(path.c_str())) << path;
  Mean mean;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const RgbPixel& p = image.PixelAt(x, y);
      mean.Add(p.r, p.g, p.b);
    }
  return mean.Result();
}

// The surface a world point lies on.
enum Surface { kFloor, kWallSide, kWallTop, kLandscape, kOther, kSurfaces };

Surface Classify(const CGame& game, double x, double y, double z) {
  const double eps = 0.01;
  if (x < -7 - eps || x > 8 + eps || y < -7 - eps || y > 8 + eps) return kLandscape;
  const Vector3& hero = game.m_hero.m_vPos;
  if (std::hypot(x - hero.x, y - hero.y) < 1.0) return kOther;  // the hero and its shadow
  auto onGrid = [&](double v) { return std::fabs(v - std::round(v)) < eps; };
  if (std::fabs(z) < eps) return kFloor;
  if (std::fabs(z - 1) < eps) return kWallTop;
  if (z > eps && z < 1 - eps && (onGrid(x) || onGrid(y))) return kWallSide;
  return kOther;
}

// The mean colour of the lower half's pixels on each surface, found by unprojecting their depth
// through the frame's own camera.
std::vector<Mean> SurfaceMeans(GameHarness& h) {
  const CGame& game = h.Game();
  const int width = game.m_nWidth, height = game.m_nHeight;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  std::vector<float> depth(static_cast<size_t>(width) * height);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::vector<Mean> means(kSurfaces);
  for (int row = 0; row < height / 2; row += 2) {  // GL rows from the bottom: the lower half
    for (int col = 0; col < width; col += 2) {
      const size_t i = static_cast<size_t>(row) * width + col;
      EXPECT_LT(depth[i], 1.0f) << "background at " << col << ", " << height - 1 - row;
      GLdouble x, y, z;
      gluUnProject(col + 0.5, row + 0.5, depth[i], model, projection, viewport, &x, &y, &z);
      means[Classify(game, x, y, z)].Add(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
  }
  for (Mean& mean : means)
    if (mean.count) mean = mean.Result();
  return means;
}

// The start pose after a few steps: floor, wall sides and tops, and the landscape beyond the
// border fill the lower half, each in the colours of its own picture, unlit.
TEST_F(WorldFrame, MazeUnderTheCameraShowsEachSurfaceInItsPicturesColours) {
  GameHarness h;
  h.Game().m_enemies.m_list.Clear();
  h.Press(plat::VK_SPACE);
  h.KeyDown(plat::VK_UP);
  h.Tick(8);
  const struct {
    Surface surface;
    const char* picture;
  } cases[] = {{kFloor, "board.bmp"}, {kWallSide, "wood.bmp"}, {kWallTop, "top.bmp"},
               {kLandscape, "LandScape.bmp"}};
  const std::vector<Mean> seen = SurfaceMeans(h);
  for (const auto& c : cases) {
    const Mean& pixels = seen[c.surface];
    ASSERT_GT(pixels.count, 500) << c.picture;
    const Mean picture = PictureMean(h.Folder() + "/" + c.picture);
    EXPECT_NEAR(pixels.r, picture.r, 20) << c.picture;
    EXPECT_NEAR(pixels.g, picture.g, 20) << c.picture;
    EXPECT_NEAR(pixels.b, picture.b, 20) << c.picture;
  }
}

std::vector<uint8_t> Frame(GameHarness& h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(h.Game().m_nWidth) * h.Game().m_nHeight * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, h.Game().m_nWidth, h.Game().m_nHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// Cell (3, 1) of the first layout, code 2, in view ahead of the hero; its neighbour (1, 1), code 1,
// under it.
TEST_F(WorldFrame, FloorCodesOneAndTwoLookAlike) {
  std::vector<uint8_t> frames[2];
  for (int i = 0; i < 2; ++i) {
    GameHarness h;
    h.Game().m_board.m_cells[15 * 3 + 1] = static_cast<signed char>(1 + i);
    h.Game().m_board.m_cells[15 * 1 + 1] = static_cast<signed char>(2 - i);
    h.Press(plat::VK_SPACE);
    h.Tick(2);
    frames[i] = Frame(h);
    std::copy(stored_.begin(), stored_.end(), LandscapeMesh.m_pVertices);
  }
  EXPECT_TRUE(frames[0] == frames[1]);
}

// The scene set-up turns lighting on; the board's drawing turns it off, so the head-up texts of
// even the first play frame keep their exact colours.
TEST_F(WorldFrame, LightingLastsOnlyIntoTheFirstPlayFrameAfterASceneSetUp) {
  GameHarness h;
  h.Tick(3);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "title frames leave it";
  h.Press(plat::VK_SPACE);
  h.Tick();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  bool exact = false;
  for (int y = 74; y < 104 && !exact; ++y)
    for (int x = 874; x < 1024 && !exact; ++x) {
      const Rgb p = h.Pixel(x, y);
      exact = p.r == 0 && p.g == 255 && p.b == 0;
    }
  EXPECT_TRUE(exact) << "\"Enemies\" in pure green";
  h.Game().InitScene();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  h.Tick();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

bool IsPictureReport(const testing_support::ShownDialog& d) {
  return !d.texts.empty() && d.texts[0] == "Can't load image";
}

// The first missing picture ends the board's texture loading; the game goes on.
TEST_F(WorldFrame, MissingTopPictureIsReportedOnceAndStopsTheBoardsTextures) {
  GameHarness::Options options;
  options.prepare = [](const std::string& folder) { std::remove((folder + "/top.bmp").c_str()); };
  GameHarness h(options);
  const auto& shown = h.Dialogs();
  ASSERT_EQ(std::count_if(shown.begin(), shown.end(), IsPictureReport), 1);
  EXPECT_EQ(std::find_if(shown.begin(), shown.end(), IsPictureReport)->caption, "Board");
  const CBoard& board = h.Game().m_board;
  EXPECT_NE(board.m_texWall, 0u);
  EXPECT_NE(board.m_texFloor, 0u);
  EXPECT_EQ(board.m_texTop, 0u);
  EXPECT_EQ(board.m_texLandscape, 0u);
  h.Press(plat::VK_SPACE);
  h.Tick(2);
  EXPECT_EQ(h.Game().m_bTitleScreen, 0);
}

TEST_F(WorldFrame, StartUpScalesTheLandscapeTextureTwentyTimesOnce) {
  GameHarness h;
  h.Press(plat::VK_SPACE);
  h.Tick(2);
  for (int i = 0; i < LandscapeMesh.m_nVertices; ++i) {
    const float* v = LandscapeMesh.m_pVertices + 6 * i;
    const float* old = stored_.data() + 6 * i;
    ASSERT_FLOAT_EQ(v[3], 20 * old[3]) << i;
    ASSERT_FLOAT_EQ(v[4], 20 * old[4]) << i;
    ASSERT_EQ(v[5], old[5]) << i;
    ASSERT_EQ(v[0], old[0]) << i;
  }
}

}  // namespace
