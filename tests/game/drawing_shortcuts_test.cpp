// The drawing short cuts (the title copied instead of drawn, the renderer warmed up behind the
// title, the combined depth-stencil clear, the flush after the board) must leave every pixel and
// every GL state exactly as the full drawing does, over a scripted run through every screen.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/game_harness.h"
#include "world/mesh.h"

namespace {

using testing_support::GameHarness;

struct Frame {
  std::string step;
  std::vector<unsigned char> rgba;
  std::vector<double> state;
};

// The GL state the game leaves behind, every value a frame's drawing may change.
std::vector<double> GlState() {
  std::vector<double> state;
  const GLenum enables[] = {GL_TEXTURE_2D, GL_LIGHTING,    GL_LIGHT0,       GL_LIGHT1,
                            GL_DEPTH_TEST, GL_BLEND,       GL_ALPHA_TEST,   GL_SCISSOR_TEST,
                            GL_CULL_FACE,  GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY,
                            GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_STENCIL_TEST};
  for (GLenum e : enables) state.push_back(glIsEnabled(e));
  const struct {
    GLenum name;
    int count;
  } values[] = {{GL_TEXTURE_BINDING_2D, 1},  {GL_DEPTH_FUNC, 1},         {GL_BLEND_SRC, 1},
                {GL_BLEND_DST, 1},           {GL_ALPHA_TEST_FUNC, 1},    {GL_ALPHA_TEST_REF, 1},
                {GL_CURRENT_COLOR, 4},       {GL_CURRENT_RASTER_POSITION, 4},
                {GL_CURRENT_RASTER_POSITION_VALID, 1},
                {GL_CURRENT_TEXTURE_COORDS, 4}, {GL_LIST_BASE, 1},       {GL_VIEWPORT, 4},
                {GL_SCISSOR_BOX, 4},         {GL_MODELVIEW_MATRIX, 16},  {GL_PROJECTION_MATRIX, 16},
                {GL_MATRIX_MODE, 1},         {GL_MODELVIEW_STACK_DEPTH, 1},
                {GL_PROJECTION_STACK_DEPTH, 1}, {GL_ATTRIB_STACK_DEPTH, 1},
                {GL_CLIENT_ATTRIB_STACK_DEPTH, 1}, {GL_READ_FRAMEBUFFER_BINDING, 1},
                {GL_DRAW_FRAMEBUFFER_BINDING, 1}, {GL_RENDERBUFFER_BINDING, 1},
                {GL_SHADE_MODEL, 1},         {GL_UNPACK_ALIGNMENT, 1},   {GL_COLOR_CLEAR_VALUE, 4},
                {GL_DEPTH_CLEAR_VALUE, 1},   {GL_STENCIL_CLEAR_VALUE, 1}, {GL_DRAW_BUFFER, 1},
                {GL_VERTEX_ARRAY_POINTER, 0}, {GL_DEPTH_WRITEMASK, 1},   {GL_COLOR_WRITEMASK, 4}};
  for (const auto& v : values) {
    GLfloat buffer[16] = {};
    if (v.count == 0) continue;
    glGetFloatv(v.name, buffer);
    state.insert(state.end(), buffer, buffer + v.count);
  }
  GLint envMode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  state.push_back(envMode);
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
    GLfloat position[4] = {}, ambient[4] = {};
    glGetLightfv(light, GL_POSITION, position);
    glGetLightfv(light, GL_AMBIENT, ambient);
    state.insert(state.end(), position, position + 4);
    state.insert(state.end(), ambient, ambient + 4);
  }
  state.push_back(glGetError());
  return state;
}

std::vector<unsigned char> WindowPixels(GameHarness& h) {
  const int w = h.Dlg().m_pDC->Width(), ht = h.Dlg().m_pDC->Height();
  std::vector<unsigned char> rgba(size_t(w) * ht * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, ht, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// One scripted game through the title (with the hero turning behind it and a size change), play
// (walking, turning, jumping, a bomb) and the game-over screen (its table cleared), every frame
// and the GL state after it recorded.
std::vector<Frame> Play(const RenderOptions& options) {
  // Every game set-up scales the landscape's texture coordinates in place: each run starts from
  // the program's own.
  static const std::vector<float> landscape(
      LandscapeMesh.m_pVertices, LandscapeMesh.m_pVertices + 6 * LandscapeMesh.m_nVertices);
  std::copy(landscape.begin(), landscape.end(), LandscapeMesh.m_pVertices);
  GameHarness h;
  h.Game().m_options = options;
  std::vector<Frame> frames;
  auto ticks = [&](const std::string& step, int count) {
    for (int i = 0; i < count; ++i) {
      h.Tick();
      frames.push_back({step + " tick " + std::to_string(i + 1), WindowPixels(h), GlState()});
    }
  };
  auto hold = [&](const std::string& step, int key, int count) {
    h.KeyDown(key);
    ticks(step, count);
    h.KeyUp(key);
  };
  ticks("title", 4);
  hold("title, hero turning behind it", plat::VK_RIGHT, 3);
  ticks("title after the turn", 2);
  h.Dlg().OnSize(800, 600);
  ticks("title, smaller window", 2);
  h.Dlg().OnSize(1024, 768);
  ticks("title, window restored", 2);
  h.Press(plat::VK_SPACE);
  ticks("first play frames", 3);
  hold("walking", plat::VK_UP, 12);
  hold("bomb", plat::VK_CONTROL, 1);
  hold("turning", plat::VK_LEFT, 8);
  hold("walking away", plat::VK_UP, 10);
  hold("jump", plat::VK_SHIFT, 1);
  ticks("explosion", 25);
  h.Game().m_bGameOver = 1;
  h.Game().m_bTitleScreen = 1;
  ticks("game over", 3);
  h.Press(plat::VK_SHIFT);
  ticks("game over, table cleared", 2);
  h.Close();
  return frames;
}

// How many pixels differ, and where the first one is.
std::string PixelDifference(const Frame& a, const Frame& b) {
  size_t count = 0, first = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
    const bool same = a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] &&
                      a.rgba[i + 2] == b.rgba[i + 2] && a.rgba[i + 3] == b.rgba[i + 3];
    if (!same && count++ == 0) first = i / 4;
  }
  if (count == 0) return "";
  return a.step + ": " + std::to_string(count) + " pixels differ, the first at index " +
         std::to_string(first);
}

const RenderOptions kFull = RenderOptions::None();

RenderOptions Only(bool RenderOptions::*shortcut) {
  RenderOptions options = kFull;
  options.*shortcut = true;
  return options;
}

TEST(DrawingShortcuts, EveryFrameAndTheGlStateAfterItAreTheFullDrawings) {
  const std::vector<Frame> reference = Play(kFull);
  RenderOptions invisible;
  invisible.skipHiddenWalls = false;
  const std::vector<Frame> fast = Play(invisible);
  ASSERT_EQ(fast.size(), reference.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    EXPECT_EQ(PixelDifference(fast[i], reference[i]), "");
    EXPECT_EQ(fast[i].state, reference[i].state) << fast[i].step;
  }
}

// Each short cut on its own, so that a failure names the one that changed the picture.
TEST(DrawingShortcuts, EachShortcutAloneDrawsTheSamePlayFrames) {
  const std::vector<Frame> reference = Play(kFull);
  const struct {
    const char* name;
    RenderOptions options;
  } cases[] = {{"title copy", Only(&RenderOptions::reuseTitle)},
               {"title kept on screen", Only(&RenderOptions::skipShownTitle)},
               {"warm-up", Only(&RenderOptions::warmUp)},
               {"stencil clear", Only(&RenderOptions::clearStencil)},
               {"flush after the board", Only(&RenderOptions::flushBoard)}};
  for (const auto& c : cases) {
    const std::vector<Frame> frames = Play(c.options);
    ASSERT_EQ(frames.size(), reference.size()) << c.name;
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(PixelDifference(frames[i], reference[i]), "") << c.name;
      EXPECT_EQ(frames[i].state, reference[i].state) << c.name << ", " << frames[i].step;
    }
  }
}

// A title frame that would show what the window already shows is left out; once the window lost
// its pixels, the next tick draws them again. The lost pixels are stood in for by a red back buffer.
TEST(DrawingShortcuts, TheTitleIsDrawnAgainOnlyAfterTheWindowLostIt) {
  GameHarness h;
  h.Tick(4);
  const Frame title = {"title", WindowPixels(h), GlState()};
  auto paintRed = [] {
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
  };
  paintRed();
  const std::vector<unsigned char> red = WindowPixels(h);
  h.Tick(3);
  EXPECT_TRUE(WindowPixels(h) == red) << "an unchanged title frame was drawn again";
  plat::Message paint;
  paint.kind = plat::MsgKind::Paint;
  paint.window = h.Dlg().m_hWnd;
  h.Dlg().HandleMessage(paint);
  h.Tick();
  const Frame repainted = {"title after the window lost it", WindowPixels(h), GlState()};
  EXPECT_EQ(PixelDifference(repainted, title), "");
  EXPECT_EQ(repainted.state, title.state);

  // A changed game over table is a new picture.
  h.Game().m_scores[0].nScore = 1234;
  h.Game().m_bGameOver = 1;
  h.Tick();
  paintRed();
  h.Tick();
  EXPECT_TRUE(WindowPixels(h) == red);
  h.Press(plat::VK_SHIFT);
  h.Tick();
  EXPECT_FALSE(WindowPixels(h) == red) << "the cleared table was not drawn";
}

// Leaving out the wall sides that face away or stand against another wall may change only
// hairlines where two faces met at one depth: no area of a frame, and never the background showing
// where a wall was. The differences per frame are printed.
TEST(DrawingShortcuts, HiddenWallSidesLeftOutChangeOnlyHairlines) {
  const std::vector<Frame> reference = Play(kFull);
  RenderOptions skip = kFull;
  skip.skipHiddenWalls = true;
  const std::vector<Frame> frames = Play(skip);
  ASSERT_EQ(frames.size(), reference.size());
  const int w = 1024, h = 768;
  size_t total = 0, most = 0;
  for (size_t f = 0; f < frames.size(); ++f) {
    const auto& a = frames[f].rgba;
    const auto& b = reference[f].rgba;
    ASSERT_EQ(a.size(), size_t(w) * h * 4);
    auto differs = [&](int x, int y) {
      const size_t i = (size_t(y) * w + x) * 4;
      return a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    };
    size_t count = 0, areas = 0, background = 0;
    for (int y = 1; y < h - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        if (!differs(x, y)) continue;
        ++count;
        bool surrounded = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) surrounded = surrounded && differs(x + dx, y + dy);
        areas += surrounded;
        // The clear colour (0.1, 0.1, 0.5) where the full drawing showed something else.
        const size_t i = (size_t(y) * w + x) * 4;
        background += a[i] <= 26 && a[i + 1] <= 26 && a[i + 2] >= 127 && a[i + 2] <= 128;
      }
    }
    EXPECT_EQ(areas, 0u) << frames[f].step;
    EXPECT_EQ(background, 0u) << frames[f].step;
    EXPECT_EQ(frames[f].state, reference[f].state) << frames[f].step;
    if (count) std::printf("%s: %zu pixels differ\n", frames[f].step.c_str(), count);
    total += count;
    most = std::max(most, count);
  }
  std::printf("%zu frames, %zu pixels differ in all, at most %zu in one frame of %d\n",
              frames.size(), total, most, w * h);
}

}  // namespace
