// The music window's restart logic on the scripted clock, and what it tells the user when the
// piece or the synthesizer is missing.
#include "audio/music_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/application_name.h"
#include "platform/keys.h"
#include "platform/midi_out.h"
#include "platform/services.h"
#include "tests/support/game_harness.h"
#include "tests/tunedeck/midi_file.h"

using testing_support::DialogRecorder;
using testing_support::Events;
using testing_support::ScratchFolder;

namespace {

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::StartPlatform()); }
  void TearDown() override { plat::SetSoundFontSearchList({}); }

  void WritePiece(uint32_t lengthMs) {
    ASSERT_TRUE(midi_file::Write(folder_.File("SONAT_A1.MID"), midi_file::OfLength(lengthMs)));
  }
  // Sets the clock so that the tick count reads `tick`.
  void SetTick(uint32_t tick) { Events().SetNow(uint64_t{tick} * 1000); }
  void AdvanceMs(uint32_t ms) { Events().Advance(uint64_t{ms} * 1000); }
  // The restart timer's message, as the loop delivers it.
  void TimerFires(const CMusicDlg& music) {
    plat::Message msg;
    msg.kind = plat::MsgKind::Timer;
    msg.window = music.GetSafeHwnd();
    msg.timerId = 1;
    plat::Dispatch(msg);
  }
  int BoxesSaying(const std::string& text) const {
    int count = 0;
    for (const auto& shown : dialogs_.Shown()) {
      if (!shown.texts.empty() && shown.texts[0] == text) {
        EXPECT_EQ(shown.caption, plat::ApplicationName());
        ++count;
      }
    }
    return count;
  }

  ScratchFolder folder_{false};
  DialogRecorder dialogs_;
};

struct LoopCase {
  const char* name;
  uint32_t lengthMs;
  uint32_t startTick;
  uint32_t periodMs;  // from one start to the next, with a check every second
};

const LoopCase kLoops[] = {
    {"length 0 restarts at every check", 0, 5000, 1000},
    {"a piece shorter than a second", 999, 5000, 1000},
    {"a piece of exactly one second waits for the next check", 1000, 5000, 2000},
    {"a piece of two and a half seconds", 2500, 5000, 3000},
    {"the tick count wraps during the piece", 2500, 0xFFFFFFFFu - 1700, 3000},
    {"the tick count wraps with length 0", 0, 0xFFFFFFFFu - 400, 1000},
};

TEST_F(MusicTest, ThePieceRestartsOnTheFirstCheckAfterItsLength) {
  for (const LoopCase& c : kLoops) {
    SCOPED_TRACE(c.name);
    WritePiece(c.lengthMs);
    CMusicDlg music;
    music.Create(plat::MainWindow());
    SetTick(c.startTick);
    music.StartMusic();
    ASSERT_EQ(music.m_dwLength, c.lengthMs);
    ASSERT_EQ(music.m_dwStart, c.startTick);
    // Three loops of checks once a second: each restart comes exactly one period after the last.
    uint32_t expectedStart = c.startTick;
    for (uint32_t elapsed = 1000; elapsed <= 3 * c.periodMs; elapsed += 1000) {
      AdvanceMs(1000);
      TimerFires(music);
      if (elapsed % c.periodMs == 0) expectedStart = c.startTick + elapsed;
      ASSERT_EQ(music.m_dwStart, expectedStart) << "after " << elapsed << " ms";
    }
    EXPECT_NE(music.m_hMidiOut, nullptr);
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(MusicTest, AMissingPieceIsReportedAndTheMusicRunsOnEmpty) {
  CMusicDlg music;
  music.Create(plat::MainWindow());
  EXPECT_EQ(BoxesSaying("Error = -2"), 1);
  music.StartMusic();
  EXPECT_EQ(music.m_dwLength, 0u);
  EXPECT_NE(music.m_hMidiOut, nullptr);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

TEST_F(MusicTest, AnUnreadablePieceShowsItsErrorCode) {
  ASSERT_TRUE(midi_file::Write(folder_.File("SONAT_A1.MID"), {'R', 'I', 'F', 'F', 0, 0, 0, 0}));
  CMusicDlg music;
  music.Create(plat::MainWindow());
  EXPECT_EQ(BoxesSaying("Error = -3"), 1);
}

TEST_F(MusicTest, WithoutASoundFontEveryStartReportsTheMapper) {
  plat::SetSoundFontSearchList({folder_.File("none.sf2")});
  WritePiece(1500);
  CMusicDlg music;
  music.Create(plat::MainWindow());
  SetTick(10000);
  music.StartMusic();
  EXPECT_EQ(music.m_hMidiOut, nullptr);
  EXPECT_EQ(BoxesSaying("Error opening Mapper"), 1);
  const uint32_t firstStart = music.m_dwStart;
  AdvanceMs(2000);
  TimerFires(music);
  EXPECT_EQ(BoxesSaying("Error opening Mapper"), 2);
  // Played on nothing, but restarted all the same once the box was closed.
  EXPECT_GE(music.m_dwStart, firstStart + 2000);
  EXPECT_EQ(music.m_dwStart, plat::GetTickCount());
}

// The box is modal and the restart timer keeps firing behind it; those restarts must neither stack
// further boxes nor restart the piece, which starts once the box is closed.
TEST_F(MusicTest, RestartsAskedForBehindAnOpenErrorBoxAreIgnored) {
  plat::SetSoundFontSearchList({folder_.File("none.sf2")});
  WritePiece(0);
  CMusicDlg music;
  music.Create(plat::MainWindow());
  SetTick(20000);
  music.StartMusic();  // the first box closes at once: the script is empty
  ASSERT_EQ(BoxesSaying("Error opening Mapper"), 1);

  // The next box stays open for 3.5 s: a key it ignores comes first, then the closing Escape.
  plat::Message ignored;
  ignored.kind = plat::MsgKind::KeyUp;
  ignored.key = plat::VK_SHIFT;
  AdvanceMs(1000);
  Events().Queue(ignored, 3500);
  TimerFires(music);
  EXPECT_EQ(BoxesSaying("Error opening Mapper"), 2);
  EXPECT_GE(music.m_dwStart, 24500u);
  EXPECT_EQ(music.m_dwStart, plat::GetTickCount());
}

TEST_F(MusicTest, DestroyingTheWindowStopsTheMusicAndClosesTheSynthesizer) {
  WritePiece(60000);
  {
    CMusicDlg music;
    music.Create(plat::MainWindow());
    music.StartMusic();
    ASSERT_NE(music.m_hMidiOut, nullptr);
  }
  // The synthesizer can be opened only once at a time: it is free again.
  TdMidiOut* out = nullptr;
  EXPECT_TRUE(plat::MidiOutOpen(&out));
  plat::MidiOutClose(out);
}

TEST_F(MusicTest, StopMusicClosesTheSynthesizer) {
  WritePiece(60000);
  CMusicDlg music;
  music.Create(plat::MainWindow());
  music.StartMusic();
  music.StopMusic();
  EXPECT_EQ(music.m_hMidiOut, nullptr);
  music.StartMusic();  // and a later start opens it again
  EXPECT_NE(music.m_hMidiOut, nullptr);
}

}  // namespace
