#include <cmath>

#include "tests/world/hero_fixture.h"

namespace {

constexpr float kTolerance = 1e-4f;
constexpr double kPi = 3.14159265358979;

struct Pose {
  float x, y, z;
};

#define EXPECT_POSE(hero, pose, label)                  \
  do {                                                  \
    EXPECT_NEAR((hero).m_vPos.x, (pose).x, kTolerance) << (label); \
    EXPECT_NEAR((hero).m_vPos.y, (pose).y, kTolerance) << (label); \
    EXPECT_NEAR((hero).m_vPos.z, (pose).z, kTolerance) << (label); \
  } while (0)

// Facing exactly +x into wall (2, 3) with the hero on its centre line: the slide goes toward -y
// (the step's y is 0), on every other tick, until it runs into wall (1, 2).
TEST_F(HeroTest, PushingIntoAWallSlidesOnEveryOtherTickUntilTheSlideIsBlocked) {
  OpenFloor();
  Wall(2, 3);
  Wall(1, 2);
  Place(-5.5f, -3.5f, 0.5f, 0.0);
  const struct {
    float x, y;
    int sliding;
  } ticks[] = {
      {-5.4f, -3.5f, 0}, {-5.3f, -3.5f, 0},  // free steps
      {-5.3f, -3.6f, 1}, {-5.3f, -3.6f, 0},  // a slide, then the wall answers with nothing
      {-5.3f, -3.7f, 1}, {-5.3f, -3.7f, 0},
      {-5.3f, -3.7f, 0}, {-5.3f, -3.7f, 0},  // the slide itself is blocked, every tick
  };
  h_.KeyDown(plat::VK_UP);
  int tick = 0;
  for (const auto& t : ticks) {
    h_.Tick();
    ++tick;
    EXPECT_POSE(hero_, (Pose{t.x, t.y, 0.5f}), tick);
    EXPECT_EQ(g_bSliding, t.sliding) << tick;
  }
}

// Head-on into the corner of wall (3, 10), whose centre (-3.5, 3.5) is as far along x as along y:
// the slide goes along x, the way the step's x goes.
TEST_F(HeroTest, DiagonalTieSlidesAlongX) {
  const struct {
    double heading;
    float x, y;  // start, 0.75 off the wall's centre on both axes
    float slide;
  } cases[] = {
      {kPi / 4, -4.25f, 2.75f, 0.1f},
      {3 * kPi / 4, -2.75f, 2.75f, -0.1f},
      {5 * kPi / 4, -2.75f, 4.25f, -0.1f},
      {7 * kPi / 4, -4.25f, 4.25f, 0.1f},
  };
  OpenFloor();
  Wall(3, 10);
  h_.KeyDown(plat::VK_UP);
  for (const auto& c : cases) {
    g_bSliding = 0;
    Place(c.x, c.y, 0.5f, c.heading);
    h_.Tick();
    EXPECT_POSE(hero_, (Pose{c.x + c.slide, c.y, 0.5f}), c.heading);
  }
}

// Next to wall (3, 3) and walking into it while jumping: blocked (sliding) through the tick of
// frame 4, over the wall in the ticks of frames 5 to 11, landing on its top in frame 12; then
// walking on along the top, down to the floor in the frame of the tick that takes the footprint off
// the wall.
TEST_F(HeroTest, JumpPassesOverAWallLandsOnItsTopAndDropsOffItsFarSide) {
  OpenFloor();
  Wall(3, 3);
  Place(-4.3f, -3.5f, 0.5f, 0.0);
  const Pose ticks[] = {
      {-4.3f, -3.6f, 0.7f}, {-4.3f, -3.6f, 0.9f}, {-4.3f, -3.7f, 1.1f}, {-4.3f, -3.7f, 1.3f},
      {-4.2f, -3.7f, 1.5f}, {-4.1f, -3.7f, 1.7f}, {-4.0f, -3.7f, 1.9f}, {-3.9f, -3.7f, 1.7f},
      {-3.8f, -3.7f, 1.5f}, {-3.7f, -3.7f, 1.3f}, {-3.6f, -3.7f, 1.1f},
      {-3.6f, -3.7f, 1.5f},  // tested at 1.1, the step is blocked again; the landing is on top
      {-3.5f, -3.7f, 1.5f}, {-3.4f, -3.7f, 1.5f}, {-3.3f, -3.7f, 1.5f}, {-3.2f, -3.7f, 1.5f}, {-3.1f, -3.7f, 1.5f},
      {-3.0f, -3.7f, 1.5f}, {-2.9f, -3.7f, 1.5f}, {-2.8f, -3.7f, 1.5f}, {-2.7f, -3.7f, 0.5f},
  };
  h_.KeyDown(plat::VK_UP);
  h_.KeyDown(plat::VK_SHIFT);
  int tick = 0;
  for (const Pose& pose : ticks) {
    h_.Tick();
    if (++tick == 1) h_.KeyUp(plat::VK_SHIFT);
    EXPECT_POSE(hero_, pose, tick);
  }
  EXPECT_EQ(hero_.m_bJumping, 0);
  EXPECT_FLOAT_EQ(hero_.m_fBaseZ, 0.5f);
}

TEST_F(HeroTest, JumpEndingClearOfWallsLandsOnTheFloor) {
  OpenFloor();
  Wall(3, 3);
  Place(-5.5f, -3.5f, 0.5f, 0.0);
  h_.KeyDown(plat::VK_UP);
  h_.KeyDown(plat::VK_SHIFT);
  h_.Tick();
  h_.KeyUp(plat::VK_SHIFT);
  h_.Tick(11);
  EXPECT_POSE(hero_, (Pose{-4.3f, -3.5f, 0.5f}), "");
  EXPECT_EQ(hero_.m_bJumping, 0);
}

// Twelve frames from either resting height, and held Shift jumps again in the thirteenth tick.
TEST_F(HeroTest, JumpRunsTwelveFramesFromEitherRestingHeight) {
  const float rise[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.2f, 1.0f, 0.8f, 0.6f, 0.0f};
  for (float base : {0.5f, 1.5f}) {
    OpenFloor();
    Wall(3, 3);
    Place(base == 0.5f ? -5.5f : -3.5f, -3.5f, base, 0.0);
    const int bob = g_nBob;
    h_.KeyDown(plat::VK_SHIFT);
    for (int frame = 1; frame <= 12; ++frame) {
      if (frame > 1) {
        EXPECT_EQ(hero_.m_nJumpTicks, 6 - frame);
      }
      h_.Tick();
      EXPECT_NEAR(hero_.m_vPos.z, base + rise[frame - 1], kTolerance) << base << " " << frame;
      EXPECT_EQ(hero_.m_bJumping, frame < 12 ? 1 : 0) << frame;
      EXPECT_EQ(g_nJumpDir, frame >= 7 && frame < 12 ? -1 : 1) << frame;
      EXPECT_EQ(g_nBob, bob) << "the bob stands still in the air";
    }
    EXPECT_EQ(hero_.m_nJumpTicks, -7);
    EXPECT_FLOAT_EQ(hero_.m_fBaseZ, base);
    h_.Tick();
    EXPECT_EQ(hero_.m_bJumping, 1);
    EXPECT_NEAR(hero_.m_vPos.z, base + 0.2f, kTolerance);
    h_.KeyUp(plat::VK_SHIFT);
    h_.Tick(12);
  }
}

TEST_F(HeroTest, JumpStartedBehindTheTitlePictureRisesFromTheFirstPlayFrame) {
  game_.m_bTitleScreen = 1;
  h_.KeyDown(plat::VK_SHIFT);
  h_.Tick(3);
  EXPECT_EQ(hero_.m_bJumping, 1);
  EXPECT_EQ(hero_.m_nJumpTicks, 5);
  EXPECT_FLOAT_EQ(hero_.m_vPos.z, 0.5f);
  h_.Press(plat::VK_SPACE);
  h_.Tick();
  EXPECT_NEAR(hero_.m_vPos.z, 0.7f, kTolerance);
}

// On the border walls' tops the hero is held to the middles of the border cells, by the frame of
// the same tick.
TEST_F(HeroTest, BoardLimitsHoldTheHeroOnTheBorderWalls) {
  const struct {
    double heading;
    float x, y;
    float endX, endY;
  } cases[] = {
      {0.0, 7.3f, -3.5f, 7.5f, -3.5f},
      {kPi, -6.3f, -3.5f, -6.5f, -3.5f},
      {kPi / 2, -3.5f, 7.3f, -3.5f, 7.5f},
      {-kPi / 2, -3.5f, -6.3f, -3.5f, -6.5f},
  };
  h_.KeyDown(plat::VK_UP);
  for (const auto& c : cases) {
    Place(c.x, c.y, 1.5f, c.heading);
    for (int tick = 1; tick <= 4; ++tick) {
      h_.Tick();
      EXPECT_TRUE(hero_.m_vPos.x >= -6.5f && hero_.m_vPos.x <= 7.5f) << c.heading << " " << tick;
      EXPECT_TRUE(hero_.m_vPos.y >= -6.5f && hero_.m_vPos.y <= 7.5f) << c.heading << " " << tick;
    }
    EXPECT_POSE(hero_, (Pose{c.endX, c.endY, 1.5f}), c.heading);
  }
}

TEST_F(HeroTest, UpAndDownInOneTickReturnTheHeroToWhereItWas) {
  Place(-3.5f, -3.5f, 0.5f, 0.3);
  h_.KeyDown(plat::VK_UP);
  h_.KeyDown(plat::VK_DOWN);
  h_.Tick(5);
  EXPECT_POSE(hero_, (Pose{-3.5f, -3.5f, 0.5f}), "");
}

TEST_F(HeroTest, TurnsAreSevenHundredthsOfARadianPerTick) {
  const struct {
    const char* keys;
    bool right, left;
    double heading;
  } cases[] = {{"Right", true, false, -0.7}, {"Left", false, true, 0.7}, {"both", true, true, 0.0}};
  for (const auto& c : cases) {
    Place(-5.5f, -5.5f, 0.5f, 0.0);
    if (c.right) h_.KeyDown(plat::VK_RIGHT);
    if (c.left) h_.KeyDown(plat::VK_LEFT);
    h_.Tick(10);
    h_.KeyUp(plat::VK_RIGHT);
    h_.KeyUp(plat::VK_LEFT);
    const float* m = hero_.m_orient.m;
    const float expected[16] = {float(std::cos(c.heading)), float(std::sin(c.heading)), 0, 0,
                                float(-std::sin(c.heading)), float(std::cos(c.heading)), 0, 0,
                                0, 0, 1, 0,
                                0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], kTolerance) << c.keys << " " << i;
    EXPECT_POSE(hero_, (Pose{-5.5f, -5.5f, 0.5f}), c.keys);
  }
}

}  // namespace
