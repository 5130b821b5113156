// A final score entering the table, and the name asked for it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/event_source.h"
#include "platform/keys.h"
#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::Events;

// The dialog closes on the key-down; a key-up would stay queued for whatever runs next.
void QueueKeyDown(int key) {
  plat::Message msg;
  msg.kind = plat::MsgKind::KeyDown;
  msg.key = key;
  Events().Queue(msg);
}

struct Insertion {
  const char* what;
  std::vector<int> before;  // the five scores; the entries are named "#0" to "#4"
  int score;
  int index;  // where the new entry lands, -1 for none
};

// Names the case in test output.
void PrintTo(const Insertion& c, std::ostream* os) { *os << c.what; }

class HighScoreInsertion : public testing::TestWithParam<Insertion> {};

TEST_P(HighScoreInsertion, MovesTheLowerEntriesDownAndAsksForTheName) {
  ASSERT_TRUE(testing_support::StartPlatform());
  testing_support::ScratchFolder folder(false);
  testing_support::DialogRecorder dialogs;
  const Insertion& c = GetParam();
  CGame game;
  std::vector<ScoreEntry> expected;
  for (int k = 0; k < 5; ++k) {
    game.m_scores[k] = {"#" + std::to_string(k), c.before[k]};
    expected.push_back(game.m_scores[k]);
  }
  if (c.index >= 0) {
    expected.insert(expected.begin() + c.index, ScoreEntry{"Ann", c.score});
    expected.pop_back();
    Events().QueueText("Ann");
    QueueKeyDown(plat::VK_RETURN);
  }
  game.m_nScore = c.score;

  game.EnterHighScore();

  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(game.m_scores[k].strName, expected[k].strName) << "entry " << k;
    EXPECT_EQ(game.m_scores[k].nScore, expected[k].nScore) << "entry " << k;
  }
  ASSERT_EQ(dialogs.Shown().size(), c.index >= 0 ? 1u : 0u);
  if (c.index >= 0) {
    EXPECT_EQ(dialogs.Shown()[0].caption, "Enter Your Name");
  }
  EXPECT_TRUE(Events().Exhausted());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HighScoreInsertion,
    testing::Values(Insertion{"cleared_table_and_0", {0, 0, 0, 0, 0}, 0, -1},
                    Insertion{"cleared_table_and_15", {0, 0, 0, 0, 0}, 15, 0},
                    Insertion{"ties_go_below", {100, 90, 90, 50, 10}, 90, 3},
                    Insertion{"between_fourth_and_fifth", {100, 90, 80, 50, 10}, 30, 4},
                    Insertion{"equal_to_the_fifth_only", {100, 90, 80, 50, 10}, 10, -1},
                    Insertion{"unsorted_goes_before_the_first_lower", {5, 500, 400, 3, 2}, 50, 0},
                    Insertion{"negative_scores", {0, 0, 0, -5, -10}, -7, 4}),
    [](const testing::TestParamInfo<Insertion>& info) { return std::string(info.param.what); });

plat::Message Ending(plat::MsgKind kind, int key = 0) {
  plat::Message msg;
  msg.kind = kind;
  msg.key = key;
  return msg;
}
const plat::Message kEnter = Ending(plat::MsgKind::KeyDown, plat::VK_RETURN);
const plat::Message kEscape = Ending(plat::MsgKind::KeyDown, plat::VK_ESCAPE);
const plat::Message kCloseBox = Ending(plat::MsgKind::Close);
// SIGTERM, SIGINT, SIGHUP or the game's window destroyed: the program is ended for the player.
const plat::Message kQuit = Ending(plat::MsgKind::Quit);

struct NameInput {
  const char* what;
  std::string typed;  // Windows-1252
  plat::Message end;  // what ends the box
  std::string name;
};

// Names the case in test output.
void PrintTo(const NameInput& c, std::ostream* os) { *os << c.what; }

class HighScoreName : public testing::TestWithParam<NameInput> {};

// Whatever reaches the box, scores.dat then holds the entry as one line, with its true score.
TEST_P(HighScoreName, IsTakenAsTypedOnOneLineOrSuperHero) {
  ASSERT_TRUE(testing_support::StartPlatform());
  testing_support::ScratchFolder folder(false);
  CGame game;
  game.ClearScores();
  game.m_nScore = 45;
  if (!GetParam().typed.empty()) Events().QueueText(GetParam().typed);
  Events().Queue(GetParam().end);

  game.EnterHighScore();
  // The request belongs to this run: a source installed anew starts the next one.
  plat::SetEventSource(plat::SetEventSource(nullptr));

  EXPECT_EQ(game.m_scores[0].strName, GetParam().name);
  EXPECT_EQ(game.m_scores[0].nScore, 45);
  EXPECT_TRUE(Events().Exhausted());
  game.SaveScores();
  const std::string cleared = std::string(kPlaceholderName) + "\t0\r\n";
  EXPECT_EQ(score_files::Read("scores.dat"),
            GetParam().name + "\t45\r\n" + cleared + cleared + cleared + cleared);
  game.LoadScores();
  EXPECT_EQ(game.m_scores[0].strName, GetParam().name);
  EXPECT_EQ(game.m_scores[0].nScore, 45);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HighScoreName,
    testing::Values(NameInput{"typed", "Ann", kEnter, "Ann"},
                    NameInput{"blanks_are_kept", "  Bo b ", kEnter, "  Bo b "},
                    NameInput{"windows_1252", "\xC9lo\xEFse \x80", kEnter, "\xC9lo\xEFse \x80"},
                    NameInput{"enter_on_an_empty_box", "", kEnter, "SuperHero"},
                    NameInput{"escape_drops_the_typed_name", "Ann", kEscape, "SuperHero"},
                    NameInput{"the_close_box_drops_the_typed_name", "Ann", kCloseBox, "SuperHero"},
                    NameInput{"the_end_of_the_program_keeps_the_typed_name", "Ann", kQuit, "Ann"},
                    NameInput{"the_end_of_the_program_on_an_empty_box", "", kQuit, "SuperHero"},
                    // Pasted text: no control character may forge a score or a line.
                    NameInput{"a_tab_is_left_out", "Tab\t99999", kEnter, "Tab99999"},
                    NameInput{"a_nul_is_left_out", std::string("Ann\0Lee", 7), kEnter, "AnnLee"},
                    NameInput{"line_breaks_are_left_out", "\r\nAnn\r\n\tLee\n\r", kEnter,
                              "AnnLee"},
                    NameInput{"other_controls_and_del_are_left_out", "\x01\x1B[0m\x1F\x7F\x08" "Bo",
                              kEnter, "[0mBo"},
                    NameInput{"unused_code_page_bytes_are_left_out", "\x81\x8D\x8F\x90\x9D\xA0" "Cy",
                              kEnter, "\xA0" "Cy"},
                    NameInput{"nothing_but_controls", std::string("\t\r\n\0", 4), kEnter,
                              "SuperHero"},
                    NameInput{"the_end_of_the_program_keeps_one_line", "Tab\t99999\r\n", kQuit,
                              "Tab99999"}),
    [](const testing::TestParamInfo<NameInput>& info) { return std::string(info.param.what); });

// Keys typed in the game before the box shows (during the pause after the last life) belong to the
// game: only what is typed once the box is there makes the name.
TEST(HighScoreName, TextTypedBeforeTheBoxShowsIsLeftOut) {
  ASSERT_TRUE(testing_support::StartPlatform());
  testing_support::ScratchFolder folder(false);
  CGame game;
  game.ClearScores();
  game.m_nScore = 45;
  Events().QueueText("x x");
  Events().Advance(1000000);
  Events().QueueText("Ann");
  QueueKeyDown(plat::VK_RETURN);

  game.EnterHighScore();

  EXPECT_EQ(game.m_scores[0].strName, "Ann");
  EXPECT_TRUE(Events().Exhausted());
}

}  // namespace
