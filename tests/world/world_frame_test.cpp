#include <gtest/gtest.h>

#include <GL/gl.h>

#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;

TEST(WorldFrame, Look) {
  GameHarness h;
  h.Press(plat::VK_SPACE);
  h.Tick(1);
  h.SaveFrame("/tmp/world_f1.ppm");
  h.KeyDown(plat::VK_UP);
  h.Tick(12);
  h.KeyUp(plat::VK_UP);
  h.KeyDown(plat::VK_LEFT);
  h.Tick(10);
  h.SaveFrame("/tmp/world_f2.ppm");
}

}  // namespace
