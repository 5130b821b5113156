// The title and a play frame after a scripted play of fixed ticks, rendered at 800 x 600 and read
// back. Where BOOMVALE_FRAME_DIR names a folder, both are written there (title.ppm, play.ppm): the
// browser's tests run this program in the browser too and compare its frames with the Linux
// build's, pixel by pixel (tests/web/linux_match_test.mjs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;
using testing_support::Rgb;

void Keep(GameHarness& game, const char* name) {
  if (const char* folder = std::getenv("BOOMVALE_FRAME_DIR")) {
    std::filesystem::create_directories(folder);
    game.SaveFrame(std::string(folder) + "/" + name);
  }
}

// Pixels of the head-up column (the window's right 150 pixels) in pure green, the enemies line.
int HudGreen(GameHarness& game) {
  int count = 0;
  for (int y = 0; y < 600; y += 2) {
    for (int x = 650; x < 800; x += 2) {
      const Rgb pixel = game.Pixel(x, y);
      count += pixel.r < 60 && pixel.g > 200 && pixel.b < 60;
    }
  }
  return count;
}

TEST(ShownFrames, TheTitleAndAPlayFrameAfterScriptedTicks) {
  GameHarness::Options options;
  options.width = 800;
  options.height = 600;
  GameHarness game(options);
  game.Tick(3);
  EXPECT_EQ(HudGreen(game), 0) << "the title shows no head-up texts";
  Keep(game, "title.ppm");

  // Walking and turning; the enemies wander meanwhile, the same way on every build.
  game.Press(plat::VK_SPACE);
  for (const int key : {plat::VK_UP, plat::VK_LEFT, plat::VK_DOWN}) {
    game.KeyDown(key);
    game.Tick(15);
    game.KeyUp(key);
  }
  game.Tick(5);
  EXPECT_GT(HudGreen(game), 10) << "the head-up texts are drawn";
  Keep(game, "play.ppm");
}

}  // namespace
