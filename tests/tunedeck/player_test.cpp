// Playback: the sequencer driven by a recording output, as the synthesizer drives it from its
// rendering. Checks the frame every message lands on and the hand-over between outputs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tunedeck/midi_file.h"
#include "tunedeck/tunedeck.h"

using namespace midi_file;

namespace {

constexpr uint32_t kRate = 48000;

// An output that keeps what it is sent, stamped with the frame it was rendering.
struct RecordingOut : TdMidiOut {
  RecordingOut() {
    sampleRate = kRate;
    ShortMsg = [](TdMidiOut* self, uint32_t m) {
      auto* out = static_cast<RecordingOut*>(self);
      out->shorts.emplace_back(out->frame, m);
    };
    LongMsg = [](TdMidiOut* self, const uint8_t* data, uint32_t length) {
      static_cast<RecordingOut*>(self)->longs.emplace_back(data, data + length);
    };
    Attach = [](TdMidiOut* self, const TdSequencer* s) {
      static_cast<RecordingOut*>(self)->Use(s);
    };
    Detach = [](TdMidiOut* self, const TdSequencer* s) {
      auto* out = static_cast<RecordingOut*>(self);
      if (out->sequencer == s) out->Use(nullptr);
    };
  }
  ~RecordingOut() { Use(nullptr); }  // as closing an output does
  void Use(const TdSequencer* s) {
    const TdSequencer* old = sequencer;
    sequencer = s;
    if (old && old != s) old->Detached(old->user);
  }
  // Renders `frames` in blocks of at most `block`, asking the sequencer how far each may go.
  void Render(uint64_t frames, uint32_t block) {
    while (frames > 0) {
      const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(frames, block));
      const uint32_t n = sequencer ? sequencer->Render(sequencer->user, this, want) : want;
      ASSERT_GE(n, 1u);
      ASSERT_LE(n, want);
      frame += n;
      frames -= n;
    }
  }
  std::vector<uint32_t> NotesFrom(size_t first = 0) const {
    std::vector<uint32_t> notes;
    for (size_t i = first; i < shorts.size(); ++i) {
      if ((shorts[i].second & 0xF0) == 0x90) notes.push_back(shorts[i].second);
    }
    return notes;
  }

  const TdSequencer* sequencer = nullptr;
  uint64_t frame = 0;
  std::vector<std::pair<uint64_t, uint32_t>> shorts;
  std::vector<Bytes> longs;
};

uint32_t Msg(uint8_t status, uint8_t d1, uint8_t d2) { return status | d1 << 8 | d2 << 16; }

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { control_ = TdCreateControl("MIDI_KB"); }
  void TearDown() override {
    TdDestroyControl(control_);
    unlink(path_.c_str());
  }
  void Load(const Bytes& bytes) {
    ASSERT_TRUE(Write(path_, bytes));
    ASSERT_EQ(ConnectDataFile(control_, path_.c_str()), 0);
  }
  int32_t Play(TdMidiOut** handle) {
    TdPlayStatus status{};
    status.dwPlay = 1;
    status.ppMidiOut = handle;
    return SetPlayingStatus(control_, status);
  }
  void Stop() { SetPlayingStatus(control_, TdPlayStatus{}); }

  TdControl* control_ = nullptr;
  std::string path_ = "player_test_" + std::to_string(getpid()) + ".mid";
};

// Two tempos and running status: notes at 0, 0.5 s (480 ticks at 120 bpm) and, after the tempo
// halves, 1.5 s.
const Bytes kThreeNotes = Cat({Header(1, 2, 480), Track({Tempo(480, 1000000), EndOfTrack(0)}),
                               Track({Ev(0, {0xC0, 5}), Ev(0, {0x90, 60, 100}), Ev(480, {62, 101}),
                                      Ev(480, {64, 102}), Ev(120, {60, 0}), EndOfTrack(0)})});

TEST_F(PlayerTest, EventsLandOnTheirFrameWhateverTheBlockSize) {
  for (uint32_t block : {1u, 441u, 1024u, 100000u}) {
    SCOPED_TRACE(block);
    Load(kThreeNotes);
    RecordingOut out;
    TdMidiOut* handle = &out;
    Play(&handle);
    out.Render(2 * kRate, block);
    const std::vector<std::pair<uint64_t, uint32_t>> expected = {{0, Msg(0xC0, 5, 0)},
                                                                 {0, Msg(0x90, 60, 100)},
                                                                 {24000, Msg(0x90, 62, 101)},
                                                                 {72000, Msg(0x90, 64, 102)},
                                                                 {84000, Msg(0x90, 60, 0)}};
    EXPECT_EQ(out.shorts, expected);
    Stop();
  }
}

TEST_F(PlayerTest, SystemExclusiveMessagesGoOutWhole) {
  Load(Cat({Header(0, 1, 480),
            Track({Ev(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), EndOfTrack(0)})}));
  RecordingOut out;
  TdMidiOut* handle = &out;
  Play(&handle);
  out.Render(100, 64);
  EXPECT_EQ(out.longs, std::vector<Bytes>({{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}));
}

TEST_F(PlayerTest, StopSilencesEveryChannelAndLetsGo) {
  Load(kThreeNotes);
  RecordingOut out;
  TdMidiOut* handle = &out;
  Play(&handle);
  out.Render(1000, 512);
  const size_t before = out.shorts.size();
  Stop();
  EXPECT_EQ(out.sequencer, nullptr);
  std::vector<uint32_t> notesOff;
  for (size_t i = before; i < out.shorts.size(); ++i) {
    if (((out.shorts[i].second >> 8) & 0xFF) == 123)
      notesOff.push_back(out.shorts[i].second & 0x0F);
  }
  EXPECT_EQ(notesOff.size(), 16u);
  out.Render(kRate, 512);  // nothing more is sent once stopped
  EXPECT_TRUE(out.NotesFrom(before).empty());
}

// The host closes its output and opens another before each play; the library must follow the
// handle it is pointed at and never touch the closed one again.
TEST_F(PlayerTest, EachPlayUsesTheHandleStoredAtThatMoment) {
  Load(kThreeNotes);
  auto first = std::make_unique<RecordingOut>();
  TdMidiOut* handle = first.get();
  Play(&handle);
  first->Render(30000, 1024);
  first.reset();

  RecordingOut second;
  handle = &second;
  Play(&handle);
  ASSERT_NE(second.sequencer, nullptr);
  second.Render(30000, 1024);
  EXPECT_EQ(second.NotesFrom(), (std::vector<uint32_t>{Msg(0x90, 60, 100), Msg(0x90, 62, 101)}));
  Stop();
  EXPECT_EQ(second.sequencer, nullptr);
}

// A play with no output, a null handle or no place for one, is accepted and sounds nowhere: the
// output played before is let go and stays silent.
TEST_F(PlayerTest, PlayingOnNoOutputDoesNothing) {
  TdMidiOut* none = nullptr;
  for (TdMidiOut** where : {&none, static_cast<TdMidiOut**>(nullptr)}) {
    Load(kThreeNotes);
    RecordingOut out;
    TdMidiOut* handle = &out;
    ASSERT_EQ(Play(&handle), 0);
    out.Render(1000, 512);
    const size_t before = out.shorts.size();
    EXPECT_EQ(Play(where), 0);
    EXPECT_EQ(out.sequencer, nullptr);
    out.Render(2 * kRate, 512);
    EXPECT_TRUE(out.NotesFrom(before).empty());
  }
}

TEST_F(PlayerTest, ConnectingAnotherPieceStopsThePlayingOne) {
  Load(kThreeNotes);
  RecordingOut out;
  TdMidiOut* handle = &out;
  Play(&handle);
  Load(OfLength(100));
  EXPECT_EQ(out.sequencer, nullptr);
}

TEST_F(PlayerTest, AStartPositionSetsUpTheChannelsAndSkipsEarlierNotes) {
  Load(kThreeNotes);
  SetStartPosition(control_, 1000);  // between the second note (0.5 s) and the third (1.5 s)
  RecordingOut out;
  TdMidiOut* handle = &out;
  Play(&handle);
  out.Render(kRate, 1024);
  const std::vector<std::pair<uint64_t, uint32_t>> expected = {
      {0, Msg(0xC0, 5, 0)}, {24000, Msg(0x90, 64, 102)}, {36000, Msg(0x90, 60, 0)}};
  EXPECT_EQ(out.shorts, expected);
}

// Pieces that crowd notes together: each rendering sends a few of them (at most 64 at once, and
// on average no more than one a frame), so that the output is never held up long, and in the end
// every one goes out, in order.
TEST_F(PlayerTest, FloodsOfEventsAreSentAFewAtATime) {
  const struct {
    const char* what;
    size_t instants;    // one frame apart (a tick of about 21 us at 48 kHz)
    size_t perInstant;  // notes
  } floods[] = {{"at_one_instant", 1, 3000}, {"at_each_of_many_frames", 200, 64}};
  for (const auto& flood : floods) {
    SCOPED_TRACE(flood.what);
    Bytes track = Tempo(0, 10000);  // 480 ticks a quarter of 10 ms
    size_t notes = 0;
    for (size_t i = 0; i < flood.instants; ++i)
      for (size_t k = 0; k < flood.perInstant; ++k, ++notes)
        track = Cat({track, Ev(k == 0 && i > 0 ? 1 : 0, {0x90, uint8_t(notes % 128), 100})});
    Load(Cat({Header(0, 1, 480), Chunk("MTrk", Cat({track, EndOfTrack(0)}))}));
    RecordingOut out;
    TdMidiOut* handle = &out;
    Play(&handle);

    constexpr uint32_t kBlock = 256;
    size_t sentBefore = 0;
    for (int call = 0; call < 1000 && out.shorts.size() < notes; ++call) {
      out.Render(kBlock, kBlock);
      EXPECT_LE(out.shorts.size() - sentBefore, 64u + kBlock) << "block " << call;
      sentBefore = out.shorts.size();
    }
    ASSERT_EQ(out.shorts.size(), notes);
    for (size_t k = 0; k < notes; ++k) EXPECT_EQ(out.shorts[k].second, Msg(0x90, k % 128, 100));
    Stop();
  }
}

}  // namespace
