// Two games in one folder (the menu entry started twice): each save makes that game's own changes
// on the table as the file holds it then, so neither game's entries or clearing are lost. A game
// alone writes its table exactly as it holds it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/game.h"
#include "platform/keys.h"
#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::Events;
using testing_support::GameHarness;

void QueueEnter(uint32_t delayMs = 0) {
  plat::Message msg;
  msg.kind = plat::MsgKind::KeyDown;
  msg.key = plat::VK_RETURN;
  Events().Queue(msg, delayMs);
}

// A game started on the score file `write` makes in its folder.
GameHarness::Options StartingOn(void (*write)(const std::string& folder)) {
  GameHarness::Options options;
  options.prepare = write;
  return options;
}

void WriteFiveOthers(const std::string&) {
  std::ofstream("scores.dat", std::ios::binary)
      << "Cy\t500\r\nDi\t400\r\nEd\t100\r\nFay\t50\r\nGus\t10\r\n";
}

// The game's last life ends with `score`, and the player types `name` into the box.
void LoseLastLife(CGame& game, int score, const std::string& name) {
  game.m_nLives = 1;
  game.m_nScore = score;
  // The death pauses a second before the box opens.
  Events().QueueText(name, 1100);
  QueueEnter();
  game.LoseLife();
}

struct TwoGames {
  const char* what;
  bool secondClears;  // the second game clears the table with Shift instead of entering Bob
  bool firstExitsFirst;
  std::string table;  // the file after both exits
};

void PrintTo(const TwoGames& c, std::ostream* os) { *os << c.what; }

class ScoresOfTwoGames : public testing::TestWithParam<TwoGames> {};

TEST_P(ScoresOfTwoGames, KeepWhatEachGameDid) {
  const TwoGames& c = GetParam();
  GameHarness first(StartingOn(WriteFiveOthers));  // reads the table
  std::optional<CGame> second;
  second.emplace();
  second->LoadScores();  // reads the same table, in the same folder

  if (c.secondClears) {
    second->m_bGameOver = 1;
    second->ClearScores();
  } else {
    second->m_nScore = 300;
    Events().QueueText("Bob");
    QueueEnter();
    second->EnterHighScore();
  }
  LoseLastLife(first.Game(), 200, "Ann");
  if (c.firstExitsFirst) {
    first.Close();
    second.reset();
  } else {
    second.reset();
    first.Close();
  }
  EXPECT_EQ(score_files::Read(first.Folder() + "/scores.dat"), c.table);
  EXPECT_TRUE(Events().Exhausted());
}

const std::string kNobody = std::string(kPlaceholderName) + "\t0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Orders, ScoresOfTwoGames,
    testing::Values(
        TwoGames{"ann_exits_last", false, false,
                 "Cy\t500\r\nDi\t400\r\nBob\t300\r\nAnn\t200\r\nEd\t100\r\n"},
        TwoGames{"ann_exits_first", false, true,
                 "Cy\t500\r\nDi\t400\r\nBob\t300\r\nAnn\t200\r\nEd\t100\r\n"},
        TwoGames{"a_clearing_saved_before_ann", true, false,
                 "Ann\t200\r\n" + kNobody + kNobody + kNobody + kNobody},
        TwoGames{"a_clearing_saved_after_ann", true, true,
                 kNobody + kNobody + kNobody + kNobody + kNobody}),
    [](const testing::TestParamInfo<TwoGames>& info) { return std::string(info.param.what); });

// Four games ending at one moment, each with an entry of its own: every save reads the table and
// writes it back with no other save in between, so all four entries are in.
TEST(ScoresOfGamesEndingAtOnce, AreAllKept) {
  testing_support::ScratchFolder folder(false);
  const ScoreEntry entries[4] = {{"Ann", 400}, {"Bob", 300}, {"Cy", 200}, {"Di", 100}};
  for (int round = 0; round < 10; ++round) {
    std::ofstream("scores.dat", std::ios::binary).flush();  // empty: a cleared table
    std::unique_ptr<CGame> game;  // each game's own, in its own process
    const auto start = [&game, &entries](int i) {
      game = std::make_unique<CGame>();
      game->LoadScores();
      game->m_scoreChanges.Entered(entries[i]);
    };
    const auto exit = [&game](int) {
      game->SaveScores();
      return true;
    };
    ASSERT_TRUE(score_files::SaveAtOnce(4, start, exit, [] {}));
    EXPECT_EQ(score_files::Read("scores.dat"),
              "Ann\t400\r\nBob\t300\r\nCy\t200\r\nDi\t100\r\n" + kNobody)
        << "round " << round;
  }
}

// Whatever the file held (LF line ends, more lines than five, no order, a line without a TAB, an
// empty name), a game alone writes the table it shows, as it always did.
void WriteOddTable(const std::string&) {
  std::ofstream("scores.dat", std::ios::binary) << "Lo\t5\nHi\t500\nno tab\n\t7\nX\t3x\nMore\t1\n";
}

TEST(ScoresOfOneGame, AreWrittenAsTheGameHoldsThem) {
  GameHarness game(StartingOn(WriteOddTable));
  LoseLastLife(game.Game(), 6, "Ann");
  game.Close();
  EXPECT_EQ(score_files::Read(game.Folder() + "/scores.dat"),
            "Ann\t6\r\nLo\t5\r\nHi\t500\r\n" + kNobody + "\t7\r\n");
}

}  // namespace
