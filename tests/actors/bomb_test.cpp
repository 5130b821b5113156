// Bombs through the running game, tick by tick: their life of 30 frames and the drop gate.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/keys.h"
#include "tests/actors/play_setup.h"
#include "tests/support/game_harness.h"

namespace {

using actors_test::AddBombAtFrame;
using actors_test::PlaceEnemies;
using testing_support::GameHarness;

// Open floor in every maze, far from the hero's start and out of the spawned enemies' reach
// for the 30 frames of a bomb's life.
constexpr Vector3 kFarCorner = {5.5f, 5.5f, 0.5f};

TEST(Bomb, LivesThirtyFramesAndHitsFromTheIgnitionFrameOn) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  PlaceEnemies(game, {{{0, 0, 0.5f}}, {kFarCorner}});
  CBomb* bomb = AddBombAtFrame(game, kFarCorner, 1);
  for (int frame = 1; frame <= 29; ++frame) {
    // The second enemy stands on the bomb before every frame up to ignition.
    if (frame <= 20) game.m_enemies.m_list.Get(1)->m_vPos = kFarCorner;
    h.Tick();
    SCOPED_TRACE(frame);
    ASSERT_EQ(game.m_bombs.Count(), 1);
    EXPECT_EQ(bomb->m_nFuse, 30 - frame);
    EXPECT_EQ(bomb->m_bExploding, frame >= 20 ? 1 : 0);
    EXPECT_EQ(bomb->m_nBlast, frame >= 20 ? frame - 20 : 0);
    EXPECT_EQ(bomb->m_vPos.x, kFarCorner.x);
    EXPECT_EQ(bomb->m_vPos.y, kFarCorner.y);
    EXPECT_EQ(bomb->m_vPos.z, kFarCorner.z);
    // No hit test before ignition; the ignition frame already hits, fragments at the centre.
    EXPECT_EQ(game.m_enemies.Count(), frame < 20 ? 2 : 1);
    EXPECT_EQ(game.m_nScore, frame < 20 ? 0 : 15);
    const double spread = frame >= 21 ? std::sqrt((frame - 21) * 0.1) : 0.0;
    for (int k = 0; k < 8; ++k) {
      const double angle = (k + 1) * M_PI / 4;
      EXPECT_NEAR(bomb->m_vFragments[k].x, spread * std::cos(angle), 1e-5) << k;
      EXPECT_NEAR(bomb->m_vFragments[k].y, spread * std::sin(angle), 1e-5) << k;
      EXPECT_EQ(bomb->m_vFragments[k].z, 0.0f) << k;
    }
  }
  h.Tick();  // frame 30: the last hit test, then the bomb goes
  EXPECT_EQ(game.m_bombs.Count(), 0);
  EXPECT_EQ(game.m_enemies.Count(), 1);
}

TEST(Bomb, StandsStillBehindTheTitlePicture) {
  GameHarness h;
  CGame& game = h.Game();
  CBomb* bomb = AddBombAtFrame(game, kFarCorner, 1);
  h.Tick(5);
  EXPECT_EQ(bomb->m_nFuse, 30);
  h.Press(plat::VK_SPACE);
  h.Tick();
  EXPECT_EQ(bomb->m_nFuse, 29);
}

// Held Ctrl drops a bomb at once and then one every 11 ticks; a new press while the gate is
// closed waits for it. The hero moves to a new corner after each drop so that no blast reaches it.
TEST(Bomb, DropGateLetsOneBombThroughEveryElevenTicks) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  const Vector3 spots[] = {{-5.5f, -5.5f, 0.5f}, {-5.5f, 5.5f, 0.5f}, {5.5f, -5.5f, 0.5f}, kFarCorner};
  int spot = 0;
  h.KeyDown(plat::VK_CONTROL);
  for (int tick = 0; tick <= 28; ++tick) {
    if (tick == 12) h.KeyUp(plat::VK_CONTROL);
    if (tick == 15) h.KeyDown(plat::VK_CONTROL);
    const int before = game.m_bombs.Count();
    h.Tick();
    const bool dropped = game.m_bombs.Count() > before;
    EXPECT_EQ(dropped, tick == 0 || tick == 11 || tick == 22) << tick;
    if (dropped) {
      const CBomb* bomb = game.m_bombs.m_list.Get(game.m_bombs.Count() - 1);
      EXPECT_EQ(bomb->m_vPos.x, spots[spot].x) << tick;
      EXPECT_EQ(bomb->m_vPos.y, spots[spot].y) << tick;
      game.m_hero.m_vPos = spots[++spot];
    }
  }
  EXPECT_EQ(game.m_nLives, 3);
  h.Tick();  // the first bomb's 30th frame
  EXPECT_EQ(game.m_bombs.Count(), 2);
}

TEST(Bomb, DroppedInTheAirItStaysAtThatHeight) {
  GameHarness h;
  CGame& game = h.Game();
  h.Press(plat::VK_SPACE);
  h.KeyDown(plat::VK_SHIFT);
  h.Tick();
  h.KeyUp(plat::VK_SHIFT);
  h.Tick(2);  // the jump's third frame: z 1.1
  const float z = game.m_hero.m_vPos.z;
  EXPECT_GT(z, 1.0f);
  h.KeyDown(plat::VK_CONTROL);
  h.Tick();
  h.KeyUp(plat::VK_CONTROL);
  h.Tick(12);
  ASSERT_EQ(game.m_bombs.Count(), 1);
  EXPECT_EQ(game.m_bombs.m_list.Get(0)->m_vPos.z, z);
}

}  // namespace
