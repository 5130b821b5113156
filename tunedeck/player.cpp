#include "tunedeck/player.h"

#include <algorithm>
#include <limits>

#include "tunedeck/muldiv.h"

namespace tunedeck {
namespace {

// How many events Render may send: at most kMaxEventBurst at once, refilled by one for every
// frame rendered. Real music stays far below; a piece that crowds more together has the rest sent
// late, so that no rendering keeps the output (and whoever waits for it) busy for long.
constexpr uint64_t kMaxEventBurst = 64;

bool IsNoteOn(uint32_t message) { return (message & 0xF0) == 0x90 && (message >> 16) != 0; }

// Lets sounding notes end and clears pedals and controllers on every channel.
void Silence(TdMidiOut* out) {
  for (uint32_t channel = 0; channel < 16; ++channel) {
    out->ShortMsg(out, 0xB0 | channel | 123 << 8);  // all notes off
    out->ShortMsg(out, 0xB0 | channel | 121 << 8);  // reset all controllers
  }
}

}  // namespace

int Player::Connect(const char* path) {
  Stop();
  return ReadSmfFile(path, song_);
}

uint32_t Player::LengthMs() const {
  return static_cast<uint32_t>(
      std::min<uint64_t>(song_.lengthMicros / 1000, std::numeric_limits<uint32_t>::max()));
}

void Player::Play(TdMidiOut* out) {
  Stop();
  if (!out) return;
  // Everything before the start position except the notes themselves sets up the channels.
  const uint64_t startMicros = uint64_t{startMs_} * 1000;
  cursor_ = 0;
  for (; cursor_ < song_.events.size() && song_.events[cursor_].micros < startMicros; ++cursor_) {
    if (!IsNoteOn(song_.events[cursor_].message)) Send(out, song_.events[cursor_]);
  }
  frame_ = FrameOf(startMicros, out->sampleRate);
  budget_ = kMaxEventBurst;
  out_ = out;
  out->Attach(out, &sequencer_);
}

void Player::Stop() {
  if (!out_) return;
  TdMidiOut* out = out_;
  out->Detach(out, &sequencer_);  // clears out_ through Detached
  out_ = nullptr;
  Silence(out);
}

uint32_t Player::Render(void* user, TdMidiOut* out, uint32_t maxFrames) {
  Player& self = *static_cast<Player*>(user);
  const std::vector<MidiEvent>& events = self.song_.events;
  auto dueFrame = [&] { return self.FrameOf(events[self.cursor_].micros, out->sampleRate); };
  while (self.cursor_ < events.size() && dueFrame() <= self.frame_ && self.budget_ > 0) {
    self.Send(out, events[self.cursor_++]);
    --self.budget_;
  }
  // Events still due wait for the next calls; otherwise render up to the next event.
  uint64_t frames = maxFrames;
  if (self.cursor_ < events.size() && dueFrame() > self.frame_)
    frames = std::min(frames, dueFrame() - self.frame_);
  self.frame_ += frames;
  self.budget_ = std::min(kMaxEventBurst, self.budget_ + frames);
  return static_cast<uint32_t>(frames);
}

void Player::Detached(void* user) { static_cast<Player*>(user)->out_ = nullptr; }

void Player::Send(TdMidiOut* out, const MidiEvent& e) const {
  if (e.message) {
    out->ShortMsg(out, e.message);
  } else {
    out->LongMsg(out, song_.sysex.data() + e.sysexOffset, e.sysexLength);
  }
}

uint64_t Player::FrameOf(uint64_t micros, uint32_t rate) const {
  return MulDiv(micros, rate, 1000000);
}

}  // namespace tunedeck
