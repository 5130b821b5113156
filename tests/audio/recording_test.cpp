// What the audio device really plays, recorded by SDL's disk audio driver: the effects, their
// cutting each other off, the default sound, and the music under them. Runs in real time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/music_dlg.h"
#include "audio/sound_effects.h"
#include "game/game.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_harness.h"

using testing_support::ScratchFolder;

namespace {

constexpr double kRate =
    44100.0;  // the device's rate: the dummy and disk drivers take what is asked
constexpr double kSilent = 0.001;  // RMS, full scale 1
constexpr double kAudible = 0.02;

std::string g_recording;

class RecordingTest : public ::testing::Test {
 protected:
  // The device opens once per process, on first use, with the driver named at that moment.
  static void SetUpTestSuite() {
    // An absolute path: the tests change the working folder.
    g_recording =
        std::filesystem::current_path() / ("recording_" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", g_recording.c_str(), 1);
  }
  static void TearDownTestSuite() { unlink(g_recording.c_str()); }
  void SetUp() override { ASSERT_TRUE(testing_support::StartPlatform()); }

  // Frames recorded so far: 16-bit stereo.
  static double Now() {
    struct stat st;
    return stat(g_recording.c_str(), &st) == 0 ? st.st_size / 4 / kRate : 0.0;
  }
  // Waits until the recording reaches `time`: on a busy machine the driver falls behind the clock.
  static void WaitUntil(double time) {
    for (int i = 0; i < 1000 && Now() < time; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // RMS of the recording between two times, in seconds since the recording began.
  static double Rms(double from, double to) {
    FILE* f = std::fopen(g_recording.c_str(), "rb");
    if (!f) return -1;
    const long first = static_cast<long>(from * kRate) * 4;
    const size_t count = static_cast<size_t>((to - from) * kRate) * 2;
    std::vector<int16_t> samples(count);
    std::fseek(f, first, SEEK_SET);
    const size_t got = std::fread(samples.data(), sizeof(int16_t), count, f);
    std::fclose(f);
    EXPECT_EQ(got, count) << "the recording is shorter than asked for";
    double sum = 0;
    for (size_t i = 0; i < got; ++i) sum += double(samples[i]) * samples[i];
    return got ? std::sqrt(sum / got) / 32768.0 : 0.0;
  }
};

TEST_F(RecordingTest, OnlyTheThreeEffectNumbersAreHeard) {
  ScratchFolder folder(true);
  CGame game;
  // A short sound opens the device and ends before the silent numbers, which come first as an
  // effect still sounding would be heard under them.
  game.PlayEffect(SOUND_DEATH);
  WaitUntil(Now() + 0.6);
  const struct {
    int effect;
    bool heard;
  } cases[] = {{0, false},         {4, false},          {-1, false},
               {SOUND_OVER, true}, {SOUND_DEATH, true}, {SOUND_BOMB, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    const double start = Now();
    game.PlayEffect(c.effect);
    WaitUntil(start + 0.35);
    const double rms = Rms(start, start + 0.3);
    if (c.heard) {
      EXPECT_GT(rms, kAudible);
    } else {
      EXPECT_LT(rms, kSilent);
    }
  }
}

TEST_F(RecordingTest, ANewEffectCutsOffThePlayingOne) {
  ScratchFolder folder(true);
  CGame game;
  game.PlayEffect(SOUND_BOMB);  // 2.2 s long
  WaitUntil(Now() + 0.1);
  const double start = Now();
  game.PlayEffect(SOUND_DEATH);  // 0.45 s long
  WaitUntil(start + 1.25);
  EXPECT_GT(Rms(start, start + 0.3), kAudible);
  EXPECT_LT(Rms(start + 0.7, start + 1.2), kSilent);  // the explosion's tail is gone
}

TEST_F(RecordingTest, AMissingWaveFilePlaysTheShortDefaultSound) {
  ScratchFolder folder(false);
  CGame game;
  const double start = Now();
  game.PlayEffect(SOUND_OVER);
  WaitUntil(start + 1.05);
  EXPECT_GT(Rms(start, start + 0.2), kAudible);
  EXPECT_LT(Rms(start + 0.45, start + 1.0), kSilent);
}

// A file whose sound would take more than the cap plays the default sound, decided from its header;
// one within the cap plays itself, on past the default sound's end (each case's play cuts off the
// one before). The samples are a constant: loud in the recording's RMS.
TEST_F(RecordingTest, AnEffectOverTheCapPlaysTheDefaultSound) {
  // Frames of 8 kHz that the device's 44.1 kHz 16-bit stereo makes exactly the cap.
  const uint32_t capFrames = static_cast<uint32_t>(plat::kMaxEffectBytes / 4 * 8000 / 44100);
  const struct {
    const char* what;
    WaveLayout wave;
    bool itself;
  } cases[] = {
      {"8 kHz a second within the cap", {1, 1, 8000, 8, capFrames - 8000}, true},
      {"8 kHz a second over the cap", {1, 1, 8000, 8, capFrames + 8000}, false},
      {"192 kHz, grown no larger but holding more than the cap",
       {1, 2, 192000, 16, static_cast<uint32_t>(plat::kMaxEffectBytes) + 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder(false);
    const std::vector<uint8_t> bytes = EncodeWave(c.wave);
    std::ofstream(folder.File("over.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    CGame game;
    game.PlayEffect(SOUND_OVER);
    const double start = Now();  // once loaded: on a busy machine loading takes a while
    WaitUntil(start + 1.05);
    EXPECT_GT(Rms(start, start + 0.2), kAudible);
    if (c.itself) {
      EXPECT_GT(Rms(start + 0.45, start + 1.0), kAudible);
    } else {
      EXPECT_LT(Rms(start + 0.45, start + 1.0), kSilent);
    }
  }
}

TEST_F(RecordingTest, TheMusicPlaysUnderTheEffectsUntilTheWindowGoes) {
  ScratchFolder folder(true);
  CGame game;
  double start;
  {
    CMusicDlg music;
    music.Create(plat::MainWindow());
    start = Now();
    music.StartMusic();
    ASSERT_NE(music.m_hMidiOut, nullptr);
    WaitUntil(start + 2.05);
    const double musicAlone = Rms(start, start + 2.0);
    EXPECT_GT(musicAlone, kAudible / 2);
    const double bombAt = Now();
    game.PlayEffect(SOUND_BOMB);
    WaitUntil(bombAt + 0.55);
    EXPECT_GT(Rms(bombAt, bombAt + 0.5), 2 * musicAlone);
  }
  const double stoppedAt = Now();
  WaitUntil(stoppedAt + 2.35);  // until the explosion has ended too
  EXPECT_LT(Rms(stoppedAt + 1.9, stoppedAt + 2.3), kSilent);
}

// Each restart plays the piece's opening as the first start did: no instrument missing, nothing
// late. (Only the instruments in use keep their samples loaded.)
TEST_F(RecordingTest, EveryRestartOpensThePieceAsTheFirstStartDid) {
  ScratchFolder folder(true);
  CMusicDlg music;
  music.Create(plat::MainWindow());
  double start = Now();
  music.StartMusic();
  ASSERT_NE(music.m_hMidiOut, nullptr);
  WaitUntil(start + 1.05);
  const double firstOpening = Rms(start, start + 0.25), firstSecond = Rms(start, start + 1.0);
  EXPECT_GT(firstOpening, kAudible / 2);
  for (int restart = 1; restart <= 2; ++restart) {
    SCOPED_TRACE(restart);
    start = Now();
    music.StartMusic();
    WaitUntil(start + 1.05);
    // The recording's clock runs a buffer apart from the restart: the windows allow for it.
    EXPECT_GT(Rms(start, start + 0.25), firstOpening / 2);
    const double second = Rms(start, start + 1.0);
    EXPECT_GT(second, 0.75 * firstSecond);
    EXPECT_LT(second, 1.33 * firstSecond);
  }
  music.StopMusic();
}

}  // namespace
