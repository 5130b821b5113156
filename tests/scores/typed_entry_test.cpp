// A browser page hidden while the name box is open stores the entry with the name typed so far;
// the entry made when the box closes takes its place in the file, wherever other games' saves
// moved it meanwhile, and is never stored twice.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/scores/score_files.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string kNobody = std::string(kPlaceholderName) + "\t0\r\n";

void Write(const std::string& table) { std::ofstream("scores.dat", std::ios::binary) << table; }

struct TypedCase {
  const char* what;
  std::vector<std::string> typed;         // the names stored while typing, in turn
  std::function<void()> otherGame;         // what another game saved after the last of them
  std::string final;                       // the name the box closed with ("" for Escape)
  std::string table;                       // the file after the final save
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.what; }

class TypedEntry : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedEntry, IsReplacedByTheEntryMadeWhenTheBoxCloses) {
  const TypedCase& c = GetParam();
  testing_support::ScratchFolder folder(false);
  Write("Hi\t500\r\nLo\t100\r\n" + kNobody + kNobody + kNobody);
  CGame game;
  game.LoadScores();
  for (const std::string& name : c.typed) game.SaveScoresWhileTyping({name, 300});
  if (c.otherGame) c.otherGame();
  game.m_scoreChanges.Entered({c.final.empty() ? "SuperHero" : c.final, 300});
  game.SaveScores();
  EXPECT_EQ(score_files::Read("scores.dat"), c.table);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TypedEntry,
    testing::Values(
        TypedCase{"typed_then_confirmed", {"Kil"}, nullptr, "Kilroy",
                  "Hi\t500\r\nKilroy\t300\r\nLo\t100\r\n" + kNobody + kNobody},
        TypedCase{"stored_twice_while_typing", {"K", "Kil"}, nullptr, "Kilroy",
                  "Hi\t500\r\nKilroy\t300\r\nLo\t100\r\n" + kNobody + kNobody},
        TypedCase{"cancelled_after_typing", {"Kil"}, nullptr, "",
                  "Hi\t500\r\nSuperHero\t300\r\nLo\t100\r\n" + kNobody + kNobody},
        TypedCase{"moved_down_by_another_game", {"Kil"},
                  [] { Write("Hi\t500\r\nAnn\t400\r\nKil\t300\r\nLo\t100\r\n" + kNobody); },
                  "Kilroy", "Hi\t500\r\nAnn\t400\r\nKilroy\t300\r\nLo\t100\r\n" + kNobody},
        TypedCase{"cleared_by_another_game", {"Kil"},
                  [] { Write(kNobody + kNobody + kNobody + kNobody + kNobody); }, "Kilroy",
                  "Kilroy\t300\r\n" + kNobody + kNobody + kNobody + kNobody}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.what); });

// The hook a hidden page runs while the box is open saves the typed name and leaves the table on
// the screen as it was, with the place still open.
TEST(TypedEntry, StoredWhileTypingLeavesTheShownTableAlone) {
  testing_support::ScratchFolder folder(false);
  Write("Hi\t500\r\n" + kNobody + kNobody + kNobody + kNobody);
  CGame game;
  game.LoadScores();
  game.SaveScoresWhileTyping({"Kil", 300});
  EXPECT_EQ(game.m_scores[1].strName, kPlaceholderName);
  EXPECT_EQ(score_files::Read("scores.dat"),
            "Hi\t500\r\nKil\t300\r\n" + kNobody + kNobody + kNobody);
}

}  // namespace
