// Reading and writing "scores.dat".
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::ScratchFolder;

// One expected slot of the table: the name and score the game should hold there.
struct Entry {
  std::string name;
  int score;
};

// What a slot holds when the file gave it nothing; kClearedLine is how a save writes such a slot,
// CRLF included.
const Entry kCleared{kPlaceholderName, 0};
const std::string kClearedLine = std::string(kPlaceholderName) + "\t0\r\n";

void WriteScores(const std::string& bytes) { std::ofstream("scores.dat", std::ios::binary) << bytes; }

std::string ReadScores() {
  std::ifstream in("scores.dat", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Checks only the first five slots, so every expected list needs at least five entries.
void ExpectTable(const CGame& game, const std::vector<Entry>& expected) {
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(game.m_scores[k].strName, expected[k].name) << "entry " << k;
    EXPECT_EQ(game.m_scores[k].nScore, expected[k].score) << "entry " << k;
  }
}

struct LoadCase {
  const char* what;
  std::string file;
  std::vector<Entry> table;
};

// Names the case in test output.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class ScoreLoading : public testing::TestWithParam<LoadCase> {};

TEST_P(ScoreLoading, GivesTheTable) {
  ScratchFolder folder(false);
  WriteScores(GetParam().file);
  CGame game;
  game.LoadScores();
  ExpectTable(game, GetParam().table);
}

const std::vector<Entry> kFive = {{"Ann", 100}, {"Bob", 90}, {"Cy", 80}, {"Di", 70}, {"Ed", 60}};

// The cases fix the load rules: each line, empty ones too, fills the next of five slots and later
// lines are ignored; a line counts only when an LF ends it, so a bare CR or an unended last line
// gives nothing; the name is the text before the first tab, a line without a tab clears its slot,
// and the score reads as a leading number clamped to int; a line past 1023 characters is cut, so
// 1021 x's, the tab and '1' give score 1, and the rest of that line is skipped.
INSTANTIATE_TEST_SUITE_P(
    Files, ScoreLoading,
    testing::Values(
        LoadCase{"lf", "Ann\t100\nBob\t90\nCy\t80\nDi\t70\nEd\t60\n", kFive},
        LoadCase{"crlf", "Ann\t100\r\nBob\t90\r\nCy\t80\r\nDi\t70\r\nEd\t60\r\n", kFive},
        LoadCase{"mixed_line_ends", "Ann\t100\r\nBob\t90\nCy\t80\r\nDi\t70\nEd\t60\r\n", kFive},
        LoadCase{"more_than_five_lines",
                 "Ann\t100\nBob\t90\nCy\t80\nDi\t70\nEd\t60\nFay\t50\nGus\t40\n", kFive},
        LoadCase{"last_line_without_end", "Ann\t100\r\nBob\t90",
                 {{"Ann", 100}, kCleared, kCleared, kCleared, kCleared}},
        LoadCase{"fewer_lines_and_a_line_without_tab", "Ann\t100\nno tab here\nCy\t80\n",
                 {{"Ann", 100}, kCleared, {"Cy", 80}, kCleared, kCleared}},
        LoadCase{"tab_inside_a_name", "Jo\t3x\t50\nMo\tand Flo\t40\n",
                 {{"Jo", 3}, {"Mo", 0}, kCleared, kCleared, kCleared}},
        LoadCase{"leading_tab", "\t55\n", {{"", 55}, kCleared, kCleared, kCleared, kCleared}},
        LoadCase{"score_texts", "A\t-15\nB\t42abc\nC\tabc\nD\t  +7\nE\t\n",
                 {{"A", -15}, {"B", 42}, {"C", 0}, {"D", 7}, {"E", 0}}},
        LoadCase{"scores_beyond_int", "A\t99999999999\nB\t-99999999999\n",
                 {{"A", INT_MAX}, {"B", INT_MIN}, kCleared, kCleared, kCleared}},
        LoadCase{"blanks_are_kept_in_names", " Sp ace \t5\n",
                 {{" Sp ace ", 5}, kCleared, kCleared, kCleared, kCleared}},
        LoadCase{"unsorted_stays_unsorted", "Lo\t5\nHi\t500\n",
                 {{"Lo", 5}, {"Hi", 500}, kCleared, kCleared, kCleared}},
        LoadCase{"empty_file", "", {kCleared, kCleared, kCleared, kCleared, kCleared}},
        LoadCase{"no_lf_at_all", "Ann\t100\rBob\t90\r",
                 {kCleared, kCleared, kCleared, kCleared, kCleared}},
        LoadCase{"a_line_is_cut_at_1023_characters",
                 std::string(1021, 'x') + "\t12345\nBob\t90\n" + std::string(1030, 'y') + "\t7\n",
                 {{std::string(1021, 'x'), 1}, {"Bob", 90}, kCleared, kCleared, kCleared}},
        LoadCase{"a_line_of_1023_characters_ending_in_cr_lf",
                 std::string(1018, 'n') + "\t4567\r\nAnn\t5\r\n",
                 {{std::string(1018, 'n'), 4567}, {"Ann", 5}, kCleared, kCleared, kCleared}},
        LoadCase{"empty_lines_before_the_table", "\n\n\n\n\nAnn\t100\n",
                 {kCleared, kCleared, kCleared, kCleared, kCleared}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.what); });

// A missing file clears every slot, the stale entry set just before included.
TEST(ScoreFile, AMissingFileLeavesTheTableCleared) {
  ScratchFolder folder(false);
  CGame game;
  game.m_scores[2] = {"stale", 7};
  game.LoadScores();
  ExpectTable(game, {kCleared, kCleared, kCleared, kCleared, kCleared});
}

TEST(ScoreFile, SavingWritesFiveCrLfLinesAndLeavesNoTemporaryFile) {
  ScratchFolder folder(false);
  // Loads as SuperHero 45 and an empty name with -3, with three cleared slots after them.
  WriteScores("SuperHero\t45\n\t-3\n");
  {
    CGame game;
    game.LoadScores();
    // An entry at INT_MAX goes first and pushes the loaded rows down one, so the last cleared slot
    // drops off; its name is written with its tab.
    game.m_scoreChanges.Entered({" a\tb ", 2147483647});
    game.SaveScores();
    EXPECT_EQ(ReadScores(),
              " a\tb \t2147483647\r\nSuperHero\t45\r\n\t-3\r\n" + kClearedLine + kClearedLine);
  }
  // Checked after the game is gone, because destroying the game writes the file as well.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "scores.dat.new"));
}

TEST(ScoreFile, ANameTooLongForALineIsCutSoThatTheScoreStillFits) {
  ScratchFolder folder(false);
  WriteScores("Low\t-20\nLow\t-20\nLow\t-20\nLow\t-20\nLow\t-20\n");
  CGame game;
  game.LoadScores();
  game.m_scoreChanges.Entered({std::string(2000, 'x'), -15});
  game.SaveScores();
  const std::string line = ReadScores().substr(0, ReadScores().find("\r\n"));
  // The 1019 characters of the name plus the four of "\t-15" make 1023, the longest line a load
  // reads whole.
  EXPECT_EQ(line, std::string(1019, 'x') + "\t-15");

  // Loading the file again gives back the cut name and its score unchanged.
  game.LoadScores();
  EXPECT_EQ(game.m_scores[0].strName, std::string(1019, 'x'));
  EXPECT_EQ(game.m_scores[0].nScore, -15);
}

TEST(ScoreFile, ALongerFileIsReplacedWithExactlyFiveLines) {
  ScratchFolder folder(false);
  WriteScores("Ann\t100\nBob\t90\nCy\t80\nDi\t70\nEd\t60\nFay\t50\nGus\t40\n");
  CGame game;
  game.LoadScores();
  game.SaveScores();
  EXPECT_EQ(ReadScores(), "Ann\t100\r\nBob\t90\r\nCy\t80\r\nDi\t70\r\nEd\t60\r\n");
}

// There is no save call: the game leaving scope at the end of the block writes the file, here as
// five cleared lines because no file existed.
TEST(ScoreFile, TheGameRecordWritesTheFileWhenItGoes) {
  ScratchFolder folder(false);
  {
    CGame game;
    game.LoadScores();
  }
  std::string cleared;
  for (int k = 0; k < 5; ++k) cleared += kClearedLine;
  EXPECT_EQ(ReadScores(), cleared);
}

}  // namespace
