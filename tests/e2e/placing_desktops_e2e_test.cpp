// The game on desktops that place windows themselves: under the openbox window manager, and as a
// Wayland client of weston with its panel. At the start and after Alt+Enter twice the game covers
// the whole screen, panel included, showing exactly what it shows on a bare X server of that size.
// A window manager that ends or starts mid-game leaves the game covering the screen all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <signal.h>
#include <string>
#include <thread>

#include "tests/support/desktop_shells.h"
#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The pointer rests at the screen's centre; weston draws its cursor there until the game hides it.
bool SameBesideThePointer(const Screenshot& a, const Screenshot& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return false;
  const int cx = a.width / 2, cy = a.height / 2;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (x >= cx - 16 && x < cx + 48 && y >= cy - 16 && y < cy + 48) continue;
      const size_t i = (size_t(y) * a.width + x) * 3;
      if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) {
        return false;
      }
    }
  }
  return true;
}

bool Blank(const Screenshot& shot) {
  return std::all_of(shot.rgb.begin(), shot.rgb.end(), [](unsigned char c) { return c == 0; });
}

// The title as the game draws it over the whole of a bare X server of the large screen's size,
// once it has stayed the same for two seconds: the start-up's first frames may stand for a while
// on a busy machine.
Screenshot TitleOnBareX() {
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  EXPECT_NE(game.Start(), 0u) << game.Log();
  Screenshot title;
  auto since = std::chrono::steady_clock::now();
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) {
    const auto now = std::chrono::steady_clock::now();
    if (Blank(s) || !SameBesideThePointer(s, title)) {
      title = s;
      since = now;
    }
    return !Blank(s) && now - since >= std::chrono::seconds(2);
  }, 30000)) << game.Log();
  game.Shot("title-on-bare-x.png");
  game.Key("Escape");
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
  return title;
}

bool SameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool CoversScreen(const WindowGeometry& g) {
  return SameGeometry(g, {0, 0, kScreenWidth, kScreenHeight});
}

// Waits until the X server has the game's window where `fits` wants it; what it last saw in `seen`.
bool WaitGeometry(const GameSession& game, const std::function<bool(const WindowGeometry&)>& fits,
                  WindowGeometry& seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    if (game.X().Geometry(game.Window(), seen) && fits(seen)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

// Starts the game on the large screen, under `openbox` when one is given (started first), and waits
// until the game covers the screen.
void StartCoveringTheScreen(GameSession& game, Openbox* openbox) {
  ASSERT_TRUE(game.Ready());
  if (openbox != nullptr) {
    ASSERT_TRUE(openbox->Start(game.X(), game.Scratch()));
  }
  ASSERT_NE(game.Start(), 0u) << game.Log();
  WindowGeometry seen;
  ASSERT_TRUE(WaitGeometry(game, CoversScreen, seen)) << seen;
}

// openbox gives a decorated window a frame: its extents, "left, right, top, bottom".
bool Decorated(const GameSession& game) {
  const std::string extents = game.X().Property(game.Window(), "_NET_FRAME_EXTENTS");
  const size_t equals = extents.find('=');
  return equals != std::string::npos && extents.substr(equals) != "= 0, 0, 0, 0\n";
}

TEST(UnderOpenbox, TheGameCoversTheScreenAtTheStartAndAfterAltEnterTwice) {
  REQUIRE_PREREQUISITE(XvfbServer::Available() && Openbox::Available(), "no Xvfb or openbox");
  const Screenshot title = TitleOnBareX();
  ASSERT_FALSE(title.rgb.empty());
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  Openbox openbox;
  ASSERT_NO_FATAL_FAILURE(StartCoveringTheScreen(game, &openbox));
  auto showsTitle = [&](const Screenshot& s) { return SameBesideThePointer(s, title); };
  WindowGeometry seen;
  EXPECT_TRUE(game.WaitFor(showsTitle, 20000));
  game.Shot("openbox-start.png");

  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, [](const WindowGeometry& g) {
    return g.width == 1024 && g.height == 768 && g.x > 0 && g.y > 0 &&
           g.x + g.width < kScreenWidth && g.y + g.height < kScreenHeight;
  }, seen)) << seen;
  EXPECT_TRUE(Decorated(game)) << game.X().Property(game.Window(), "_NET_FRAME_EXTENTS");

  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, CoversScreen, seen)) << seen;
  Screenshot shot;
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) { return showsTitle(shot = s); }, 20000));
  game.Shot("openbox.png");
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// The window placed by the game itself, centred on the screen (Alt+Enter's window without a
// manager to frame it).
const WindowGeometry kCentred = {(kScreenWidth - 1024) / 2, (kScreenHeight - 768) / 2, 1024, 768};

bool HasFocus(const GameSession& game) {
  for (int i = 0; i < 100; ++i) {
    if (game.X().Focus() == game.Window()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// openbox ends under the game, which covers the screen: the game keeps it covered and takes the
// keyboard back; Alt+Enter twice then brings its own window and covers the screen exactly again.
class OpenboxEndsMidGame : public testing::TestWithParam<int> {};

TEST_P(OpenboxEndsMidGame, TheGameCoversTheScreenExactlyThenAndAfterAltEnterTwice) {
  REQUIRE_PREREQUISITE(XvfbServer::Available() && Openbox::Available(), "no Xvfb or openbox");
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  Openbox openbox;
  ASSERT_NO_FATAL_FAILURE(StartCoveringTheScreen(game, &openbox));

  WindowGeometry seen;
  ASSERT_TRUE(openbox.End(GetParam()));
  ASSERT_TRUE(WaitGeometry(game, CoversScreen, seen)) << seen;
  ASSERT_TRUE(HasFocus(game)) << "the keyboard went to " << game.X().Focus();
  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, [](const WindowGeometry& g) { return SameGeometry(g, kCentred); },
                           seen)) << seen;
  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, CoversScreen, seen)) << seen;
  game.Shot("openbox-ended.png");
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

INSTANTIATE_TEST_SUITE_P(BySignal, OpenboxEndsMidGame, testing::Values(SIGTERM, SIGKILL),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Terminated" : "Killed");
                         });

// openbox starts under the game that covers the bare screen: once openbox has taken the window,
// the game has asked it for full screen, so it covers the screen undecorated without a key pressed.
TEST(UnderOpenbox, AManagerStartedMidGameGivesTheGameFullScreen) {
  REQUIRE_PREREQUISITE(XvfbServer::Available() && Openbox::Available(), "no Xvfb or openbox");
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  ASSERT_NO_FATAL_FAILURE(StartCoveringTheScreen(game, nullptr));

  WindowGeometry seen;
  Openbox openbox;
  ASSERT_TRUE(openbox.Start(game.X(), game.Scratch()));
  // openbox states the frame it gives a window it has taken.
  auto taken = [&] { return game.X().Property(game.Window(), "_NET_FRAME_EXTENTS").find('=') !=
                            std::string::npos; };
  ASSERT_TRUE(WaitGeometry(game, [&](const WindowGeometry& g) {
    return taken() && !Decorated(game) && CoversScreen(g);
  }, seen)) << seen << " " << game.X().Property(game.Window(), "_NET_FRAME_EXTENTS");

  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, [](const WindowGeometry& g) {
    return g.width == 1024 && g.height == 768 && g.x > 0 && g.y > 0;
  }, seen)) << seen;
  EXPECT_TRUE(Decorated(game));
  ASSERT_TRUE(game.Key("alt+Return"));
  ASSERT_TRUE(WaitGeometry(game, [&](const WindowGeometry& g) {
    return !Decorated(game) && CoversScreen(g);
  }, seen)) << seen;
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// weston's desktop shell draws its panel along the top of the output, darker than the wallpaper.
bool PanelShown(const Screenshot& s) {
  if (s.rgb.empty()) return false;
  const Screenshot::Pixel panel = s.At(s.width / 4, 16), wallpaper = s.At(s.width / 4, 48);
  const int panelSum = panel.r + panel.g + panel.b;
  const int wallpaperSum = wallpaper.r + wallpaper.g + wallpaper.b;
  return panelSum > 0 && panelSum < wallpaperSum;
}

bool SameSquare(const Screenshot& a, const Screenshot& b, int x0, int y0) {
  for (int y = y0; y < y0 + 32; ++y) {
    for (int x = x0; x < x0 + 32; ++x) {
      const Screenshot::Pixel p = a.At(x, y), q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
    }
  }
  return true;
}

// The panel's left part as it shows on the bare desktop (its clock, on the right, moves on).
bool SamePanel(const Screenshot& a, const Screenshot& b) {
  for (int x = 0; x + 32 <= a.width / 2; x += 32) {
    if (!SameSquare(a, b, x, 0)) return false;
  }
  return true;
}

// A window smaller than the output, wherever the compositor puts it, leaves the desktop showing in
// one of these corners at least (the top right holds the panel's clock).
bool DesktopCornerShows(const Screenshot& s, const Screenshot& desktop) {
  return SameSquare(s, desktop, 0, 0) || SameSquare(s, desktop, 0, s.height - 32) ||
         SameSquare(s, desktop, s.width - 32, s.height - 32);
}

TEST(UnderWeston, TheGameCoversTheOutputAndItsPanelAtTheStartAndAfterAltEnterTwice) {
  REQUIRE_PREREQUISITE(XvfbServer::Available() && NestedWeston::Available(), "no Xvfb or weston");
  const Screenshot title = TitleOnBareX();
  ASSERT_FALSE(title.rgb.empty());
  GameSession game(ScreenOfSize(kScreenWidth, kScreenHeight));
  ASSERT_TRUE(game.Ready());
  NestedWeston weston;
  ASSERT_TRUE(weston.Start(game.X(), kScreenWidth, kScreenHeight, game.Scratch())) << weston.Log();
  // The panel is drawn in steps: the desktop is the one it shows twice in a row.
  Screenshot desktop, last;
  ASSERT_TRUE(game.WaitFor([&](const Screenshot& s) {
    const bool settled = PanelShown(s) && PanelShown(last) && SamePanel(s, last);
    last = s;
    if (settled) desktop = s;
    return settled;
  }, 20000)) << weston.Log();

  game.StartOn(weston.ClientEnv());
  auto showsTitle = [&](const Screenshot& s) { return SameBesideThePointer(s, title); };
  Screenshot shot;
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) { return showsTitle(shot = s); }, 30000))
      << (PanelShown(shot) ? "the panel still shows. " : "") << game.Log();
  game.Shot("weston-start.png");

  // A window of its own, the desktop around it.
  ASSERT_TRUE(game.Key("alt+Return"));
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) {
    return DesktopCornerShows(s, desktop) && !SameBesideThePointer(s, desktop);
  }, 20000)) << game.Log();
  game.Shot("weston-windowed.png");

  ASSERT_TRUE(game.Key("alt+Return"));
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& s) { return showsTitle(shot = s); }, 20000))
      << (PanelShown(shot) ? "the panel still shows. " : "") << game.Log();
  game.Shot("weston.png");
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

}  // namespace
