// The last life lost in the running game: the name dialog opens over the game-over screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "actors/bomb_list.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::Events;

struct Closing {
  const char* what;
  int key;
  std::string name;
};

// Names the case in test output.
void PrintTo(const Closing& c, std::ostream* os) { *os << c.what; }

class GameOverName : public testing::TestWithParam<Closing> {};

TEST_P(GameOverName, IsAskedWhileTicksDrawTheGameOverScreen) {
  testing_support::GameHarness h;
  CGame& game = h.Game();
  const int before[5] = {100, 50, 40, 30, 20};
  for (int k = 0; k < 5; ++k) game.m_scores[k] = {"#" + std::to_string(k), before[k]};
  game.m_nLives = 1;
  game.m_nScore = 45;
  // The drop gate counts every frame: it shows how many ticks ran inside the dialog.
  g_bBombReady = 0;
  g_nBombCooldown = 0;

  // The death pauses a second; the dialog then stays open for 200 ms, Shift and all.
  plat::Message key;
  key.kind = plat::MsgKind::KeyDown;
  key.key = plat::VK_SHIFT;
  Events().Queue(key, 1100);
  Events().QueueText("Zed", 0);
  key.key = GetParam().key;
  Events().Queue(key, 100);

  game.LoseLife();

  EXPECT_EQ(game.m_bGameOver, 1);
  EXPECT_EQ(game.m_bTitleScreen, 1);
  EXPECT_GE(g_nBombCooldown, 4);
  ASSERT_EQ(h.Dialogs().size(), 1u);
  EXPECT_EQ(h.Dialogs()[0].caption, "Enter Your Name");
  // Shift went to the dialog, not to the game: nothing was cleared.
  const std::string names[5] = {"#0", "#1", GetParam().name, "#2", "#3"};
  const int scores[5] = {100, 50, 45, 40, 30};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(game.m_scores[k].strName, names[k]) << k;
    EXPECT_EQ(game.m_scores[k].nScore, scores[k]) << k;
  }
  EXPECT_TRUE(Events().Exhausted());
}

INSTANTIATE_TEST_SUITE_P(Keys, GameOverName,
                         testing::Values(Closing{"enter", plat::VK_RETURN, "Zed"},
                                         Closing{"escape", plat::VK_ESCAPE, "SuperHero"}),
                         [](const testing::TestParamInfo<Closing>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
