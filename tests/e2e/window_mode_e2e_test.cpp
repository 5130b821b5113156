// Alt+Enter and resizing on a bare X server, larger than the window: the game's window takes its
// new place and size with no window manager to help, and the picture, the head-up texts and the
// ticking follow it. Screens larger than any window may be get the largest window there is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The whole screen, and Alt+Enter's window of 1024 x 768 centred on it.
const WindowGeometry kDesktop = {0, 0, kScreenWidth, kScreenHeight};
const WindowGeometry kWindowed = {(kScreenWidth - 1024) / 2, (kScreenHeight - 768) / 2, 1024, 768};

#define START_GAME(session)                                            \
  REQUIRE_PREREQUISITE((session).Ready(), "no Xvfb, xdotool or game"); \
  ASSERT_NE((session).Start(), 0u) << (session).Log()

bool SameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Waits until the X server has the game's window at `want`; the geometry it last saw in `seen`.
bool WaitGeometry(const GameSession& game, const WindowGeometry& want, WindowGeometry& seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    if (game.X().Geometry(game.Window(), seen) && SameGeometry(seen, want)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

// The green "Enemies" line starts 150 pixels left of the window's right edge, and not before.
bool HudAtRightEdge(const Screenshot& shot, const WindowGeometry& g) {
  const int x = g.x + g.width - 150;
  const Screenshot::Pixel green = {0, 255, 0};
  return shot.Has(x, g.y + 74, x + 12, g.y + 104, green) &&
         !shot.Has(x - 40, g.y + 74, x - 1, g.y + 104, green);
}

// The cyan "Level 1" banner, a quarter down and centred as the window's size places it.
bool BannerIn(const Screenshot& shot, const WindowGeometry& g) {
  const int x = g.x + g.width / 2 - 100, y = g.y + g.height / 4;
  return shot.Has(x, y - 26, x + 118, y + 4, {0, 255, 255});
}

// The maze's clear colour or its walls reach every corner of the window: the frame fills it.
bool FillsWindow(const Screenshot& shot, const WindowGeometry& g) {
  for (auto [x, y] : {std::pair{g.x + 2, g.y + 2}, {g.x + g.width - 3, g.y + 2},
                      {g.x + 2, g.y + g.height - 3}, {g.x + g.width - 3, g.y + g.height - 3}}) {
    Screenshot::Pixel p = shot.At(x, y);
    if (p.r + p.g + p.b == 0) return false;
  }
  return true;
}

bool OutsideIsDesktop(const Screenshot& shot, const WindowGeometry& g) {
  Screenshot::Pixel p = shot.At(g.x / 2, g.y / 2);
  return p.r + p.g + p.b == 0;
}

// The play screen fills the window with its HUD at the right edge. An enemy may have caught the
// hero meanwhile, bringing the title picture back: Space goes on playing.
bool PlayFillsWindow(const GameSession& game, const WindowGeometry& g) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (game.WaitFor([&](const Screenshot& s) { return HudAtRightEdge(s, g) && FillsWindow(s, g); },
                     5000)) {
      return true;
    }
    game.Key("space");
  }
  return false;
}

TEST(WindowMode, AltEnterSwitchesBetweenTheDesktopAndACentredWindowWhileTheGamePlays) {
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  START_GAME(game);
  WindowGeometry seen;
  ASSERT_TRUE(WaitGeometry(game, kDesktop, seen)) << seen;

  ASSERT_TRUE(game.Key("space"));
  ASSERT_TRUE(game.WaitFor([&](const Screenshot& s) { return BannerIn(s, kDesktop); }, 10000));
  // Switched while the level's banner shows: it goes on showing in the window, then ends.
  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, kWindowed, seen)) << seen;
  Screenshot shot;
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) {
    shot = s;
    return BannerIn(s, kWindowed) && HudAtRightEdge(s, kWindowed) && FillsWindow(s, kWindowed) &&
           OutsideIsDesktop(s, kWindowed);
  }, 10000)) << "banner " << BannerIn(shot, kWindowed) << ", HUD "
             << HudAtRightEdge(shot, kWindowed) << ", filled " << FillsWindow(shot, kWindowed);
  game.Shot("windowed.png");
  // Gone once its frames have passed (or the title is back after a death): frames go on.
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) {
    return !BannerIn(s, kWindowed) && FillsWindow(s, kWindowed);
  }, 30000)) << "the game stopped ticking";

  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, kDesktop, seen)) << seen;
  EXPECT_TRUE(PlayFillsWindow(game, kDesktop));
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

TEST(WindowMode, TheTitleAndTheMazeFillAResizedWindowAndTheHudMoves) {
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  START_GAME(game);
  ASSERT_TRUE(game.Key("alt+Return"));
  WindowGeometry seen;
  ASSERT_TRUE(WaitGeometry(game, kWindowed, seen)) << seen;
  // The title picture fills the window too.
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) { return FillsWindow(s, kWindowed); }, 10000));
  ASSERT_TRUE(game.Key("space"));
  for (auto [width, height] : {std::pair{800, 600}, {1100, 860}}) {
    ASSERT_TRUE(game.X().Resize(game.Window(), width, height));
    const WindowGeometry resized = {kWindowed.x, kWindowed.y, width, height};
    ASSERT_TRUE(WaitGeometry(game, resized, seen)) << seen;
    EXPECT_TRUE(PlayFillsWindow(game, resized)) << resized;
  }
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// A bare X server lets the window be made wider than the renderer can draw (16384 pixels for
// llvmpipe; at 23,170 x 23,170 its rasteriser crashed): the game sizes it back and plays on.
TEST(WindowMode, AWindowMadeWiderThanTheRendererDrawsIsSizedBackAndTheGamePlaysOn) {
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  START_GAME(game);
  ASSERT_TRUE(game.Key("alt+Return"));
  WindowGeometry seen;
  ASSERT_TRUE(WaitGeometry(game, kWindowed, seen)) << seen;
  ASSERT_TRUE(game.X().Resize(game.Window(), 24000, 768));
  const WindowGeometry largest = {kWindowed.x, kWindowed.y, 16384, 768};
  EXPECT_TRUE(WaitGeometry(game, largest, seen)) << seen;
  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, kDesktop, seen)) << seen;
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) { return FillsWindow(s, kDesktop); }, 20000));
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(20000), 0) << game.Log();
}

// No window is wider or taller than 16,384 pixels: SDL makes none larger, nor does llvmpipe draw
// one. A screen beyond that in either direction gets the window of that size at its top left.
constexpr int kLargestWindow = 16384;

struct HugeScreen {
  int width, height;
};

void PrintTo(const HugeScreen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class OnAHugeScreen : public testing::TestWithParam<HugeScreen> {};

TEST_P(OnAHugeScreen, TheWindowIsHeldToTheLargestSizeAndTheGamePlays) {
  const HugeScreen screen = GetParam();
  GameSession game(ScreenOfSize(screen.width, screen.height));
  START_GAME(game);
  const WindowGeometry largest = {0, 0, std::min(screen.width, kLargestWindow),
                                  std::min(screen.height, kLargestWindow)};
  WindowGeometry seen;
  ASSERT_TRUE(WaitGeometry(game, largest, seen)) << seen;
  // The play screen fills the window, its HUD at the right edge (an enemy may bring the title
  // back meanwhile: Space goes on playing).
  bool plays = false;
  for (int attempt = 0; attempt < 20 && !plays; ++attempt) {
    if (attempt % 5 == 0) {
      ASSERT_TRUE(game.Key("space"));
    }
    const Screenshot shot = game.ShotOf(largest);
    plays = HudAtRightEdge(shot, largest) && FillsWindow(shot, largest);
    if (!plays) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  EXPECT_TRUE(plays);
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(20000), 0) << game.Log();
}

INSTANTIATE_TEST_SUITE_P(
    WiderOrTallerThanAnyWindow, OnAHugeScreen,
    testing::Values(HugeScreen{16385, 600}, HugeScreen{24000, 600}, HugeScreen{600, 24000},
                    HugeScreen{32767, 300}),
    [](const testing::TestParamInfo<HugeScreen>& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
