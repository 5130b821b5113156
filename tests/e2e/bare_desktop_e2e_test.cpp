// The built game where the desktop lacks a part: an X server with no window manager (every test
// here), one without GL, none at all. Signals arrive at every screen and dialog; dialogs are closed
// by the keyboard alone, and the keys must then reach the game again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Five results below zero, so that even a final score of 0 makes the table.
const std::string kOldScores = "Old1\t-1\r\nOld2\t-2\r\nOld3\t-3\r\nOld4\t-4\r\nOld5\t-5\r\n";

enum class Screen {
  Title,
  Play,
  About,           // F1's About box over the game
  ErrorBox,        // "Can't load image": board.bmp is missing
  NameEntry,       // a final score that makes the table
  PixelFormatBox,  // a server without GL: "ChoosePixelFormat failed"
};

const char* NameOf(Screen screen) {
  switch (screen) {
    case Screen::Title: return "title";
    case Screen::Play: return "play";
    case Screen::About: return "About box";
    case Screen::ErrorBox: return "error box";
    case Screen::NameEntry: return "name entry";
    case Screen::PixelFormatBox: return "pixel format box";
  }
  return "";
}

std::vector<std::string> ServerArgs(Screen screen) {
  if (screen == Screen::PixelFormatBox) return {"-extension", "GLX"};
  return {};
}

// Starts the game with the old score table and brings it to `screen`; the dialog's window name,
// or "" for none.
std::string Reach(GameSession& game, Screen screen) {
  std::ofstream(game.Folder() / "scores.dat", std::ios::binary) << kOldScores;
  if (screen == Screen::ErrorBox) fs::remove(game.Folder() / "board.bmp");
  EXPECT_NE(game.Start(), 0u) << game.Log();
  const XvfbServer& x = game.X();
  switch (screen) {
    case Screen::Title:
      Wait(1000);
      return "";
    case Screen::Play:
      Wait(1000);
      EXPECT_TRUE(game.Key("space"));
      EXPECT_TRUE(game.WaitFor(PlayScreen, 10000));
      return "";
    case Screen::About:
      Wait(1000);
      EXPECT_TRUE(game.Key("F1"));
      EXPECT_NE(x.WaitWindow("About Mazeburst", 10000), 0u);
      return "About Mazeburst";
    case Screen::ErrorBox:
      EXPECT_NE(x.WaitWindow("Board", 10000), 0u);
      return "Board";
    case Screen::NameEntry:
      EXPECT_TRUE(game.ReachNameEntry());
      return "Enter Your Name";
    case Screen::PixelFormatBox:
      // The box and the game's window carry the same caption.
      for (int i = 0; i < 100 && x.CountWindows("Boomvale") < 2; ++i) Wait(100);
      EXPECT_EQ(x.CountWindows("Boomvale"), 2) << "no second window: the box did not show";
      return "Boomvale";
  }
  return "";
}

std::string SavedScores(const GameSession& game) { return ReadFile(game.Folder() / "scores.dat"); }

// The signal ends the game as closing its window does: exit code 0 and the table saved.
void EndsBySignal(Screen screen, int sig) {
  SCOPED_TRACE(NameOf(screen));
  GameSession game(ServerArgs(screen));
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  Reach(game, screen);
  ASSERT_FALSE(::testing::Test::HasFailure()) << game.Log();
  // A name typed and not yet confirmed: the player never cancelled the box.
  if (screen == Screen::NameEntry) {
    ASSERT_TRUE(game.Type("Quill"));
    Wait(500);
  }
  ASSERT_TRUE(game.Signal(sig));
  ASSERT_EQ(game.WaitExit(15000), 0) << game.Log();
  const std::string saved = SavedScores(game);
  if (screen == Screen::NameEntry) {
    // The new entry is in with the name as typed; the last old one made room for it.
    EXPECT_EQ(saved.find("Old5"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Quill\t"), 0u) << saved;
  } else {
    EXPECT_EQ(saved, kOldScores);
  }
}

TEST(SignalsOnX, SigtermOnTheTitle) { EndsBySignal(Screen::Title, SIGTERM); }
TEST(SignalsOnX, SigintInPlay) { EndsBySignal(Screen::Play, SIGINT); }
TEST(SignalsOnX, SigtermWithTheAboutBoxOpen) { EndsBySignal(Screen::About, SIGTERM); }
TEST(SignalsOnX, SigintWithTheAboutBoxOpen) { EndsBySignal(Screen::About, SIGINT); }
TEST(SignalsOnX, SigtermWithAnErrorBoxOpen) { EndsBySignal(Screen::ErrorBox, SIGTERM); }
TEST(SignalsOnX, SigtermWithANameTyped) { EndsBySignal(Screen::NameEntry, SIGTERM); }
TEST(SignalsOnX, SigintWithANameTyped) { EndsBySignal(Screen::NameEntry, SIGINT); }
// The terminal the game was started from closing.
TEST(SignalsOnX, SighupWithANameTyped) { EndsBySignal(Screen::NameEntry, SIGHUP); }
TEST(SignalsOnX, SigtermWithThePixelFormatBoxOpen) { EndsBySignal(Screen::PixelFormatBox, SIGTERM); }

// The dialog closed by `closeKey`, Escape then reaches the game and ends it.
void KeysReturnAfter(Screen screen, const std::string& closeKey) {
  SCOPED_TRACE(NameOf(screen));
  GameSession game(ServerArgs(screen));
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  const std::string dialog = Reach(game, screen);
  ASSERT_FALSE(::testing::Test::HasFailure()) << game.Log();
  const int windowsWithIt = game.X().CountWindows(dialog);
  ASSERT_TRUE(game.Key(closeKey));
  for (int i = 0; i < 100 && game.X().CountWindows(dialog) == windowsWithIt; ++i) Wait(100);
  ASSERT_LT(game.X().CountWindows(dialog), windowsWithIt) << "the key did not reach the dialog";
  Wait(300);
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << "Escape went nowhere. " << game.Log();
  EXPECT_FALSE(SavedScores(game).empty());
}

TEST(KeysAfterDialogs, EscapeClosesTheAboutBoxThenTheGame) { KeysReturnAfter(Screen::About, "Escape"); }
TEST(KeysAfterDialogs, EnterClosesTheErrorBoxThenEscapeTheGame) {
  KeysReturnAfter(Screen::ErrorBox, "Return");
}
TEST(KeysAfterDialogs, EnterClosesThePixelFormatBoxThenEscapeTheGame) {
  KeysReturnAfter(Screen::PixelFormatBox, "Return");
}

// Without GL the game plays on blind: it walks, bombs, answers Escape and saves the table.
TEST(GameWithoutGl, PlaysBlindAndEndsWithEscape) {
  GameSession game({"-extension", "GLX"});
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  Reach(game, Screen::PixelFormatBox);
  ASSERT_FALSE(::testing::Test::HasFailure()) << game.Log();
  ASSERT_TRUE(game.Key("Return"));
  Wait(500);
  ASSERT_TRUE(game.Key("space"));
  ASSERT_TRUE(game.KeyDown("Up"));
  ASSERT_TRUE(game.KeyDown("Control_L"));
  Wait(1500);
  ASSERT_TRUE(game.KeyUp("Control_L"));
  ASSERT_TRUE(game.KeyUp("Up"));
  Wait(1500);
  ASSERT_TRUE(game.Key("Escape"));
  ASSERT_EQ(game.WaitExit(10000), 0) << game.Log();
  EXPECT_EQ(SavedScores(game), kOldScores);
}

// An 8-bit display has no GL, and no format SDL can draw the game's message box in: the failure is
// said on the standard error, and the game plays on blind until Escape.
TEST(GameOnX, AnEightBitDisplaySaysChoosePixelFormatFailedAndTheGamePlaysOnBlind) {
  GameSession game({"-screen", "0", "1024x768x8"});
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  ASSERT_NE(game.Start(), 0u) << game.Log();
  const std::string said = "Boomvale: ChoosePixelFormat failed";
  for (int i = 0; i < 100 && game.Log().find(said) == std::string::npos; ++i) Wait(100);
  EXPECT_NE(game.Log().find(said), std::string::npos) << game.Log();
  ASSERT_TRUE(game.Key("space"));
  Wait(500);
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// The game's window and its dialogs carry the program's icon (64 x 64) for the desktop to show.
TEST(GameOnX, WindowAndDialogsCarryTheProgramIcon) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  Reach(game, Screen::About);
  ASSERT_FALSE(::testing::Test::HasFailure()) << game.Log();
  for (const char* name : {"Boomvale", "About Mazeburst"}) {
    SCOPED_TRACE(name);
    const std::string icon = game.X().Property(game.X().WaitWindow(name, 0), "_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon.substr(0, 200);
  }
  ASSERT_TRUE(game.Key("Escape"));
  Wait(300);
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// The title is drawn only when it changes. With no window manager nothing keeps the pixels a
// dialog covered, so the game must draw them again when the dialog goes.
TEST(GameOnX, TheTitleComesBackWhereTheAboutBoxStood) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  ASSERT_NE(game.Start(), 0u) << game.Log();
  Wait(1000);
  const Screenshot title = game.Shot();
  ASSERT_TRUE(game.Key("F1"));
  ASSERT_NE(game.X().WaitWindow("About Mazeburst", 10000), 0u);
  ASSERT_TRUE(game.WaitFor([&](const Screenshot& shot) { return shot.rgb != title.rgb; }, 5000))
      << "the About box never showed";
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_TRUE(game.WaitFor([&](const Screenshot& shot) { return shot.rgb == title.rgb; }, 5000))
      << "the title did not come back whole";
  ASSERT_TRUE(game.Key("Escape"));
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Log();
}

// Escape gives exit code 0 every time, not just most times: the shutdown must leave no message in
// flight to a window that is already gone.
TEST(GameOnX, EscapeEndsWithCodeZeroRunAfterRun) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    ASSERT_NE(game.Start(), 0u) << game.Log();
    Wait(300);
    ASSERT_TRUE(game.Key("Escape"));
    ASSERT_EQ(game.WaitExit(10000), 0) << game.Log();
    ASSERT_EQ(game.X().WaitWindow("Boomvale", 0), 0u);
  }
}

// With no display at all (no DISPLAY, no Wayland, no driver named) the game must not fall back on
// a driver that shows nothing: it says so and ends at once.
TEST(GameWithoutDisplay, RefusesToRunInvisibly) {
  const char* gameDir = std::getenv("BOOMVALE_GAME_DIR");
  REQUIRE_PREREQUISITE(gameDir, "no game folder");
  ScratchFolder scratch;
  fs::copy(gameDir, scratch.Path() / "game", fs::copy_options::recursive);
  const fs::path folder = scratch.Path() / "game";
  fs::remove(folder / "scores.dat");
  const fs::path log = scratch.Path() / "game.log";
  pid_t pid = Spawn({(folder / "Boomvale").string()},
                    {"PATH=/usr/bin:/bin", "HOME=" + scratch.Path().string()}, folder, log);
  int code = WaitExit(pid, 20000);
  if (code < 0) kill(pid, SIGKILL), WaitExit(pid, 5000);
  ASSERT_GE(code, 0) << "it ran on without a display";
  EXPECT_NE(code, 0);
  EXPECT_LT(code, 128) << "it crashed";
  EXPECT_NE(ReadFile(log).find("cannot open the display"), std::string::npos) << ReadFile(log);
  EXPECT_FALSE(fs::exists(folder / "scores.dat"));
}

}  // namespace
