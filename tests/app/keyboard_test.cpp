/*
 * Drives the game window's key handling through the harness. The tests check which keys set which
 * bits of the held-key mask g_nHeldKeys, and what Space, Shift, Escape and Enter do on the title,
 * play and game-over screens. They also check that held keys act in ticks behind the title picture
 * but not on game over, and that the About box opened by F1 leaves ticks running. The mask and the
 * drop-gate globals outlive a harness, so tests set them before reading them.
 */
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

TEST(KeyFilter, HeldKeysAreBitsSetOnKeyDownAndClearedOnKeyUp) {
  GameHarness h;
  struct Case {
    int key;
    unsigned bit;
  } cases[] = {{plat::VK_UP, 0x01},      {plat::VK_DOWN, 0x02},  {plat::VK_RIGHT, 0x04},
               {plat::VK_LEFT, 0x08},    {plat::VK_CONTROL, 0x10}, {plat::VK_SHIFT, 0x20},
               {plat::VK_RETURN, 0},     {'A', 0}};
  for (const Case& c : cases) {
    // The mask is a global, so each case starts it from zero; Enter and 'A' own no bit and leave
    // it at 0.
    g_nHeldKeys = 0;
    h.KeyDown(c.key);
    EXPECT_EQ(g_nHeldKeys, c.bit) << c.key;
    h.KeyUp(c.key);
    EXPECT_EQ(g_nHeldKeys, 0u) << c.key;
  }
}

// Up and Control would hold 0x11, yet Space on the title screen clears the mask and starts the
// level banner.
TEST(KeyFilter, SpaceOnTheTitleScreenForgetsHeldKeysAndResumes) {
  GameHarness h;
  h.KeyDown(plat::VK_UP);
  h.KeyDown(plat::VK_CONTROL);
  h.KeyDown(plat::VK_SPACE);
  EXPECT_EQ(g_nHeldKeys, 0u);
  EXPECT_EQ(h.Game().m_bTitleScreen, 0);
  EXPECT_EQ(h.Game().m_bLevelIntro, 1);
}

// In play, Space sets no bit and changes no screen, so the mask keeps only Up's 0x01.
TEST(KeyFilter, SpaceDuringPlayChangesNothing) {
  GameHarness h;
  h.Press(plat::VK_SPACE);
  h.KeyDown(plat::VK_UP);
  h.KeyDown(plat::VK_SPACE);
  EXPECT_EQ(g_nHeldKeys, 0x01u);
  EXPECT_EQ(h.Game().m_bTitleScreen, 0);
}

// Space on game over resets lives to 3, score to 0 and level to 0, and clears the held Left.
TEST(KeyFilter, SpaceOnGameOverStartsANewGame) {
  GameHarness h;
  CGame& game = h.Game();
  game.m_bGameOver = 1;
  game.m_bTitleScreen = 1;
  game.m_bLevelIntro = 0;
  game.m_nLives = 0;
  game.m_nScore = 90;
  game.m_board.m_nLevel = 4;
  game.m_enemies.m_nEnemyCount = 5;
  h.KeyDown(plat::VK_LEFT);
  h.KeyDown(plat::VK_SPACE);
  EXPECT_EQ(g_nHeldKeys, 0u);
  EXPECT_EQ(game.m_bTitleScreen, 0);
  EXPECT_EQ(game.m_bGameOver, 0);
  EXPECT_EQ(game.m_bLevelIntro, 1);
  EXPECT_EQ(game.m_nLives, 3);
  EXPECT_EQ(game.m_nScore, 0);
  EXPECT_EQ(game.m_board.m_nLevel, 0);
}

// Shift clears the score table only on game over, still sets its held bit 0x20 there, and clears
// again on each auto-repeat.
TEST(KeyFilter, ShiftClearsTheTableOnlyOnGameOverAndOnEveryRepeat) {
  GameHarness h;
  CGame& game = h.Game();
  game.m_scores[0] = {"Ann", 100};
  h.Press(plat::VK_SHIFT);  // first title screen: nothing
  EXPECT_EQ(game.m_scores[0].nScore, 100);
  game.m_bGameOver = 1;
  game.m_bTitleScreen = 1;
  h.KeyDown(plat::VK_SHIFT);
  EXPECT_EQ(game.m_scores[0].nScore, 0);
  EXPECT_EQ(g_nHeldKeys & 0x20, 0x20u);
  game.m_scores[0] = {"Bo", 30};
  h.KeyDown(plat::VK_SHIFT, true);  // auto-repeat
  EXPECT_EQ(game.m_scores[0].nScore, 0);
}

TEST(KeyFilter, EscapeEndsTheWindowAndEnterDoesNothing) {
  GameHarness h;
  h.Press(plat::VK_RETURN);
  h.Tick();
  // Enter is queued before the window's own loop runs, so it arrives inside that loop.
  testing_support::Events().Queue([] {
    plat::Message m;
    m.kind = plat::MsgKind::KeyDown;
    m.key = plat::VK_RETURN;
    return m;
  }());
  // Enter inside the window's own loop keeps it open; the script's end then presses Escape.
  int result = plat::RunModalLoop(h.Dlg().m_hWnd);
  EXPECT_EQ(result, IDCANCEL);
}

TEST(Tick, HeldKeysActBehindTheTitleButNotOnGameOver) {
  GameHarness h;
  CGame& game = h.Game();
  h.KeyDown(plat::VK_RIGHT);
  h.Tick(3);  // title screen at start: the hero turns behind the picture
  EXPECT_LT(game.m_hero.m_orient.m[1], -0.1f);
  const Matrix4 turned = game.m_hero.m_orient;
  // On game over the held Right no longer turns the hero, so its heading stays as it was.
  game.m_bGameOver = 1;
  h.Tick(3);
  EXPECT_EQ(game.m_hero.m_orient.m[1], turned.m[1]);
}

TEST(AboutBox, F1OpensItWhileTheGameKeepsTicking) {
  GameHarness h;
  // With the gate at ready 0 and cooldown 0, a cooldown of at least 4 after the box closes proves
  // frames ran while it was open.
  g_bBombReady = 0;  // the drop gate counts in every frame, so it shows the ticks
  g_nBombCooldown = 0;
  plat::Message enter;
  enter.kind = plat::MsgKind::KeyDown;
  enter.key = plat::VK_RETURN;
  testing_support::Events().Queue(enter, 200);
  h.Press(plat::VK_F1);
  ASSERT_EQ(h.Dialogs().size(), 1u);
  EXPECT_EQ(h.Dialogs()[0].caption, "About Mazeburst");
  EXPECT_EQ(h.Dialogs()[0].texts, std::vector<std::string>{"Mazeburst Version 1.0"});
  EXPECT_GE(g_nBombCooldown, 4) << "no ticks ran behind the About box";
  // A nonzero window handle shows the queued Enter closed the box and left the game window open.
  EXPECT_NE(h.Dlg().m_hWnd, 0);  // Enter closed the box, not the game
}

}  // namespace
