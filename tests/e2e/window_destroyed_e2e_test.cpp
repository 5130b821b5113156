// Another client destroys the game's window (XDestroyWindow, as a window manager's "kill window"
// does) while a dialog of the game is open: the dialog ends and the game ends as its close box
// ends it, exit code 0 with the table saved, a name typed so far kept. On a bare X server and
// under openbox, which manages both the game's window and the dialog's.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/desktop_shells.h"
#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Five results below zero, so that even a final score of 0 makes the table. Planted with LF line
// ends: a save writes CR LF, so a table left as planted was never saved.
const std::string kOldScores = "Old1\t-1\nOld2\t-2\nOld3\t-3\nOld4\t-4\nOld5\t-5\n";
const std::string kOldScoresSaved =
    "Old1\t-1\r\nOld2\t-2\r\nOld3\t-3\r\nOld4\t-4\r\nOld5\t-5\r\n";

enum class Dialog {
  None,       // the title, no dialog open
  About,      // F1's About box
  Name,       // the name box, "Quill" typed and Enter not pressed
  MapperBox,  // "Error opening Mapper": no audio device for the music
};

// The game's own window: of the windows called "Boomvale" (a message box carries the same
// caption), the one covering the screen.
unsigned long GameWindow(const GameSession& game) {
  for (unsigned long window : game.X().Windows("Boomvale")) {
    WindowGeometry geometry;
    if (game.X().Geometry(window, geometry) && geometry.width == 1024) return window;
  }
  return 0;
}

// Brings the started game to the case's dialog; false when it did not show.
bool OpenDialog(GameSession& game, Dialog dialog) {
  switch (dialog) {
    case Dialog::None:
      Wait(1000);
      return true;
    case Dialog::About:
      Wait(1000);
      return game.Key("F1") && game.X().WaitWindow("About Mazeburst", 10000) != 0;
    case Dialog::Name:
      return game.ReachNameEntry() && game.Type("Quill");
    case Dialog::MapperBox:
      for (int i = 0; i < 300 && game.X().CountWindows("Boomvale") < 2; ++i) Wait(100);
      return game.X().CountWindows("Boomvale") == 2;
  }
  return false;
}

struct Case {
  const char* what;
  Dialog dialog;      // open when the window is destroyed
  bool underOpenbox;  // else on a bare X server
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class WindowDestroyed : public testing::TestWithParam<Case> {};

TEST_P(WindowDestroyed, EndsTheGameWithTheTableSaved) {
  const Dialog dialog = GetParam().dialog;
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  REQUIRE_PREREQUISITE(!GetParam().underOpenbox || Openbox::Available(), "no openbox");
  Openbox openbox;
  if (GetParam().underOpenbox) {
    ASSERT_TRUE(openbox.Start(game.X(), game.Scratch()));
  }
  std::ofstream(game.Folder() / "scores.dat", std::ios::binary) << kOldScores;
  if (dialog == Dialog::MapperBox) game.extraEnv = {"SDL_AUDIODRIVER=no-such-driver"};
  ASSERT_NE(game.Start(), 0u) << game.Log();
  ASSERT_TRUE(OpenDialog(game, dialog)) << "the dialog did not show. " << game.Log();
  Wait(500);
  const unsigned long window = GameWindow(game);
  ASSERT_NE(window, 0u) << game.Log();

  ASSERT_TRUE(game.X().DestroyWindow(window));
  ASSERT_EQ(game.WaitExit(15000), 0) << game.Log();
  const std::string saved = ReadFile(game.Folder() / "scores.dat");
  if (dialog == Dialog::Name) {
    // The top line: every old score is below zero; the last old one made room.
    EXPECT_EQ(saved.substr(0, saved.find('\n')).find("Quill\t"), 0u) << saved;
    EXPECT_EQ(saved.find("Old5"), std::string::npos) << saved;
  } else {
    EXPECT_EQ(saved, kOldScoresSaved);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, WindowDestroyed,
    testing::Values(Case{"on_bare_x_with_the_about_box_open", Dialog::About, false},
                    Case{"on_bare_x_with_a_name_typed_in_the_name_box", Dialog::Name, false},
                    Case{"on_bare_x_with_the_mapper_box_open", Dialog::MapperBox, false},
                    Case{"under_openbox_on_the_title", Dialog::None, true},
                    Case{"under_openbox_with_the_about_box_open", Dialog::About, true},
                    Case{"under_openbox_with_a_name_typed_in_the_name_box", Dialog::Name, true},
                    Case{"under_openbox_with_the_mapper_box_open", Dialog::MapperBox, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
