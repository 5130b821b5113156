// BoomvaleUninst itself, run from an installed game folder on a private X server: what it removes,
// and its closing dialog, which only Enter or the Close button ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/prerequisite.h"
#include "tests/support/test_env.h"
#include "tests/support/x_display.h"

namespace {

const std::vector<std::string> kMenuEntries = {"Boomvale.desktop", "BoomvaleUninst.desktop",
                                               "Quillfen.desktop"};
const std::vector<std::string> kDesktopEntries = {"Boomvale.desktop", "Quillfen.desktop"};

fs::path BuiltGame() {
  const char* dir = std::getenv("BOOMVALE_GAME_DIR");
  return dir ? fs::path(dir) : fs::path();
}

class UninstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home / "Schreibtisch");
    WriteFile(root / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  }

  std::vector<std::string> Env(bool withHome = true) const {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
    if (withHome) {
      env.push_back("HOME=" + home.string());
      env.push_back("XDG_DATA_HOME=" + (root / "data").string());
      env.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    }
    return env;
  }

  void Install(const fs::path& from) {
    std::vector<std::string> argv = {"/bin/bash", SourceDir() + "/scripts/install.sh", "--from",
                                     from.string(), dest.string()};
    ASSERT_EQ(RunProgram(argv, Env(), root, root / "install.log"), 0)
        << ReadFile(root / "install.log");
  }

  // Starts the installed uninstaller in `workFolder` on the X server and waits for its dialog.
  unsigned long StartUninstaller(const fs::path& workFolder, bool withHome = true) {
    std::vector<std::string> env = Env(withHome);
    env.push_back("DISPLAY=" + x.Display());
    // Without a window manager the pointer's arrival gives the focus, and SDL drops a click that
    // comes within 10 ms of the focus; a slow (sanitized) program reads both at once.
    env.push_back("SDL_MOUSE_FOCUS_CLICKTHROUGH=1");
    pid = Spawn({(dest / "BoomvaleUninst").string()}, env, workFolder, root / "uninst.log");
    unsigned long dialog = x.WaitWindow("Finished", 30000);
    EXPECT_NE(dialog, 0u) << ReadFile(root / "uninst.log");
    return dialog;
  }

  // Enter ends the dialog; the program exits with 0. The dialog has the keyboard by itself: no
  // window manager and no test hands it the focus.
  void CloseWithEnter(unsigned long dialog) {
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(x.Key("Return"));
    EXPECT_EQ(WaitExit(pid, 20000), 0) << ReadFile(root / "uninst.log");
    pid = 0;
  }

  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  ScratchFolder scratch;
  fs::path root = scratch.Path();
  fs::path home = root / "home";
  fs::path dest = root / "Boomvale";
  fs::path menu = root / "data/applications/Boomvale";
  fs::path desktop = home / "Schreibtisch";
  XvfbServer x;
  pid_t pid = 0;
};

class UninstallerOnXTest : public UninstallerTest {
 protected:
  void SetUp() override {
    REQUIRE_PREREQUISITE(XvfbServer::Available(), "Xvfb or xdotool is not installed");
    UninstallerTest::SetUp();
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
  }
};

TEST_F(UninstallerOnXTest, UndoesTheInstallOfTheBuiltGame) {
  ASSERT_TRUE(Exists(BuiltGame() / "Boomvale")) << "the game is not built in " << BuiltGame();
  Install(BuiltGame());
  WriteFile(dest / "scores.dat", "Ann\t90\n");
  WriteFile(dest / "my-notes.txt");

  unsigned long dialog = StartUninstaller(dest);
  // Everything is removed before the dialog shows.
  EXPECT_EQ(ListFolder(dest),
            (std::vector<std::string>{"BoomvaleUninst", "my-notes.txt"}));
  EXPECT_FALSE(Exists(menu));
  EXPECT_TRUE(ListFolder(desktop).empty());
  EXPECT_TRUE(Exists(root / "data/applications"));

  // Escape and the close box are ignored: the dialog must still be there after both.
  ASSERT_TRUE(x.Key(dialog, "Escape"));
  ASSERT_TRUE(x.RequestClose(dialog));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(WaitExit(pid, 0), -1);
  EXPECT_TRUE(x.HasWindow("Finished"));
  CloseWithEnter(dialog);
}

class UninstallerFakeGameTest : public UninstallerOnXTest {
 protected:
  void SetUp() override {
    UninstallerOnXTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::path game = root / "game";
    MakeFakeGame(game);
    fs::copy_file(BuiltGame() / "BoomvaleUninst", game / "BoomvaleUninst",
                  fs::copy_options::overwrite_existing);
    Install(game);
  }
};

TEST_F(UninstallerFakeGameTest, SecondRunFindsNothingAndStillShowsTheDialog) {
  CloseWithEnter(StartUninstaller(dest));
  CloseWithEnter(StartUninstaller(dest));
  EXPECT_EQ(ListFolder(dest), (std::vector<std::string>{"BoomvaleUninst"}));
}

TEST_F(UninstallerFakeGameTest, ClickOnCloseEndsTheDialog) {
  unsigned long dialog = StartUninstaller(dest);
  // The Close button's centre: (96 + 25, 51 + 7) in a dialog of 243 x 69 units.
  ASSERT_TRUE(x.Click(dialog, 121.0 / 243, 58.0 / 69));
  EXPECT_EQ(WaitExit(pid, 20000), 0);
  pid = 0;
}

TEST_F(UninstallerFakeGameTest, RemovesFromItsWorkingFolderNotItsOwn) {
  fs::path other = root / "other";
  MakeFakeGame(other);
  WriteFile(other / "keep.txt");
  CloseWithEnter(StartUninstaller(other));
  EXPECT_EQ(ListFolder(other), (std::vector<std::string>{"BoomvaleUninst", "keep.txt"}));
  EXPECT_EQ(ListFolder(dest).size(), ShippedFiles().size());
  EXPECT_FALSE(Exists(menu));
}

TEST_F(UninstallerFakeGameTest, WithoutHomeNoShortcutIsLookedFor) {
  CloseWithEnter(StartUninstaller(dest, false));
  EXPECT_EQ(ListFolder(dest), (std::vector<std::string>{"BoomvaleUninst"}));
  EXPECT_EQ(ListFolder(menu), kMenuEntries);
  EXPECT_EQ(ListFolder(desktop), kDesktopEntries);
}

// No display: nothing can be shown, so nothing is removed, and the program ends at once with 0,
// whether the display named is not there or none is named at all (SDL would then fall back on a
// driver that shows nothing).
TEST_F(UninstallerTest, WithoutADisplayRemovesNothingAndSaysWhy) {
  fs::path game = root / "game";
  MakeFakeGame(game);
  fs::copy_file(BuiltGame() / "BoomvaleUninst", game / "BoomvaleUninst",
                fs::copy_options::overwrite_existing);
  const std::vector<std::vector<std::string>> displays = {{"DISPLAY=:99999", "SDL_VIDEODRIVER=x11"},
                                                          {}};
  for (const auto& display : displays) {
    SCOPED_TRACE(display.empty() ? "no display named" : display[0]);
    std::vector<std::string> env = Env();
    env.insert(env.end(), display.begin(), display.end());
    pid = Spawn({(game / "BoomvaleUninst").string()}, env, game, root / "uninst.log");
    ASSERT_EQ(WaitExit(pid, 20000), 0) << ReadFile(root / "uninst.log");
    pid = 0;
    EXPECT_EQ(ListFolder(game).size(), ShippedFiles().size());
    EXPECT_NE(ReadFile(root / "uninst.log").find("nothing removed"), std::string::npos);
  }
}

// A silent uninstall runs it with "/S": everything goes as usual, and it ends without a dialog
// that nobody would be there to close.
TEST_F(UninstallerFakeGameTest, SilentRunRemovesAndEndsWithoutTheDialog) {
  std::vector<std::string> env = Env();
  env.push_back("DISPLAY=" + x.Display());
  pid = Spawn({(dest / "BoomvaleUninst").string(), "/S"}, env, dest, root / "uninst.log");
  ASSERT_EQ(WaitExit(pid, 30000), 0) << ReadFile(root / "uninst.log");
  pid = 0;
  EXPECT_FALSE(x.HasWindow("Finished"));
  EXPECT_EQ(ListFolder(dest), (std::vector<std::string>{"BoomvaleUninst"}));
  EXPECT_FALSE(Exists(menu));
  EXPECT_TRUE(ListFolder(desktop).empty());
}

// The dialog ignores Escape and its close box, but SIGTERM and SIGINT end the program, with 0.
TEST_F(UninstallerFakeGameTest, SignalsEndTheDialog) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    ASSERT_NE(StartUninstaller(dest), 0u);
    ASSERT_EQ(kill(pid, sig), 0);
    EXPECT_EQ(WaitExit(pid, 20000), 0) << ReadFile(root / "uninst.log");
    pid = 0;
  }
}

}  // namespace
