// One whole game as a player plays it, on a private X server with the audio recorded by SDL's disk
// driver: the title picture, play, walking, three lives lost to the hero's own bombs, the name
// entry for a score that makes the table, the table cleared with Shift, and the score file at exit.
// It leaves play.png (used as the README's picture) and the other screenshots in its folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/game_session.h"
#include "tests/support/prerequisite.h"

namespace {

constexpr double kRate = 44100.0;  // 16-bit stereo frames per second, as the game opens the device

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Loudness of the recording in windows of `window` seconds.
std::vector<double> WindowRms(const fs::path& recording, double window) {
  std::ifstream in(recording, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  const size_t per = static_cast<size_t>(window * kRate) * 2;
  std::vector<double> rms;
  for (size_t start = 0; start + per <= samples.size(); start += per) {
    double sum = 0;
    for (size_t i = start; i < start + per; ++i) sum += double(samples[i]) * samples[i];
    rms.push_back(std::sqrt(sum / per) / 32768.0);
  }
  return rms;
}

bool TitlePicture(const Screenshot& shot) {
  if (PlayScreen(shot) || GameOverScreen(shot)) return false;
  // The picture fills the screen: neither the dark blue clear colour nor a black window, and its
  // lettering in the lower part is bright.
  int clear = 0, black = 0, bright = 0;
  for (int y = 4; y < 768; y += 16) {
    for (int x = 4; x < 1024; x += 16) {
      auto p = shot.At(x, y);
      clear += std::abs(p.r - 25) < 4 && std::abs(p.g - 25) < 4 && std::abs(p.b - 127) < 4;
      black += p.r + p.g + p.b < 12;
      bright += y > 560 && p.r > 200 && p.g > 120;
    }
  }
  return clear < 10 && black < 64 * 48 / 2 && bright > 10;
}

TEST(PlayThroughOnX, FromTheTitlePictureToTheScoreFile) {
  GameSession game;
  REQUIRE_PREREQUISITE(game.Ready(), "no Xvfb, xdotool or game");
  const fs::path recording = game.Scratch() / "audio.raw";
  game.extraEnv = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()};
  {
    // Five results below zero: the final score of 0 makes the table.
    std::ofstream scores(game.Folder() / "scores.dat", std::ios::binary);
    for (int i = 1; i <= 5; ++i) scores << "Old" << i << "\t" << -i << "\r\n";
  }
  ASSERT_NE(game.Start(), 0u) << game.Log();

  ASSERT_TRUE(game.WaitFor(TitlePicture, 10000)) << game.Log();
  game.Shot("title.png");

  ASSERT_TRUE(game.Key("space"));
  ASSERT_TRUE(game.WaitFor([](const Screenshot& s) { return PlayScreen(s) && BannerShown(s); }, 10000));
  Screenshot before = game.Shot();
  ASSERT_TRUE(game.KeyDown("Up"));
  Wait(800);
  ASSERT_TRUE(game.KeyUp("Up"));
  Wait(300);
  Screenshot walked = game.Shot("play.png");
  EXPECT_TRUE(PlayScreen(walked));
  EXPECT_NE(walked.rgb, before.rgb) << "walking changed nothing on the screen";

  // The music's first two seconds are heard before any bomb, however quickly the game got here:
  // the disk driver writes in real time.
  auto recorded = [&recording] { return fs::file_size(recording) / 4 / kRate; };
  for (int waited = 0; recorded() < 2.5 && waited < 10000; waited += 50) Wait(50);
  // Where the recording stands when the first bomb drops.
  const double firstBombAt = recorded();
  // Each life ends under the hero's own bomb.
  for (int life = 3; life >= 1; --life) {
    SCOPED_TRACE(life);
    if (life < 3) {
      ASSERT_TRUE(game.Key("space"));
      ASSERT_TRUE(game.WaitFor(PlayScreen, 10000));
    }
    // Held until two more frames were drawn, so that a tick saw it however late the game runs.
    ASSERT_TRUE(game.KeyDown("Control_L"));
    Screenshot last = game.Shot();
    for (int frame = 0; frame < 2; ++frame) {
      ASSERT_TRUE(game.WaitFor(
          [&last](const Screenshot& s) {
            if (s.rgb == last.rgb) return false;
            last = s;
            return true;
          },
          5000));
    }
    ASSERT_TRUE(game.KeyUp("Control_L"));
    if (life > 1) {
      ASSERT_TRUE(game.WaitFor(TitlePicture, 15000)) << "no title picture after a lost life";
      if (life == 3) game.Shot("life_lost.png");
    }
  }

  // The last life: the table makes room and asks for the name, the game ticking behind it.
  ASSERT_NE(game.X().WaitWindow("Enter Your Name", 20000), 0u) << game.Log();
  Wait(300);
  ASSERT_TRUE(game.Type("Tess"));
  // Closing the box hands the keyboard back to the game: no click, no window manager.
  ASSERT_TRUE(game.Key("Return"));
  ASSERT_TRUE(game.WaitFor(GameOverScreen, 10000));
  game.Shot("game_over.png");

  ASSERT_TRUE(game.Key("shift"));
  Wait(300);
  ASSERT_TRUE(game.Key("Escape"));
  ASSERT_EQ(game.WaitExit(15000), 0) << game.Log();

  // Cleared by Shift, written at exit: five placeholders with score 0, CR LF after each.
  std::ifstream saved(game.Folder() / "scores.dat", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  std::string line = content.substr(0, content.find("\r\n") + 2);
  EXPECT_EQ(line.substr(line.size() - 4), "\t0\r\n");
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += line;
  EXPECT_EQ(content, expected);

  // Music within two seconds of start-up, and the explosions louder than the music around them.
  std::vector<double> rms = WindowRms(recording, 0.25);
  const size_t bombWindow = static_cast<size_t>(firstBombAt / 0.25);
  ASSERT_GT(bombWindow, 8u);
  // The first bomb ignites 0.8 s after it drops: two seconds after it are plenty.
  ASSERT_GT(rms.size(), bombWindow + 8) << "the recording ends too soon after the first bomb";
  double musicStart = 0;
  for (int i = 0; i < 8; ++i) musicStart = std::max(musicStart, rms[i]);
  EXPECT_GT(musicStart, 0.01) << "no music in the first two seconds";
  double music = 0, loudest = 0;
  for (size_t i = 0; i < bombWindow; ++i) music = std::max(music, rms[i]);
  for (size_t i = bombWindow; i < rms.size(); ++i) loudest = std::max(loudest, rms[i]);
  EXPECT_GT(loudest, 2 * music) << "no ignition heard over the music";
}

}  // namespace
