// One control's piece and its playback: a sequencer that the output drives from its rendering.
//
// The audio thread touches the song and the play position only while the sequencer is attached to
// an output, and attaching and detaching synchronise with the rendering; so everything that
// changes them first detaches. All other calls come from the host's one thread.
#pragma once

#include <cstdint>

#include "tunedeck/smf_reader.h"
#include "tunedeck/tunedeck.h"

namespace tunedeck {

class Player {
 public:
  Player() = default;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player() { Stop(); }

  int Connect(const char* path);
  void SetStartPosition(uint32_t ms) { startMs_ = ms; }
  uint32_t LengthMs() const;
  void Play(TdMidiOut* out);
  void Stop();

 private:
  static uint32_t Render(void* user, TdMidiOut* out, uint32_t maxFrames);
  static void Detached(void* user);
  void Send(TdMidiOut* out, const MidiEvent& e) const;
  uint64_t FrameOf(uint64_t micros, uint32_t rate) const;

  Song song_;
  uint32_t startMs_ = 0;
  const TdSequencer sequencer_{this, &Render, &Detached};
  TdMidiOut* out_ = nullptr;  // the output driving us, until it lets go
  size_t cursor_ = 0;         // the next event to send
  uint64_t frame_ = 0;        // the output's frames since the beginning of the piece
  uint64_t budget_ = 0;       // the events Render may still send (see player.cpp)
};

}  // namespace tunedeck
