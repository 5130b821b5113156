// The sequencer attached to a MIDI output, which the audio rendering reads under the output's lock.
#pragma once

#include <mutex>

#include "tunedeck/tunedeck.h"

namespace plat {

// Puts `replacement` into `slot`; with `only` given, only when that one is attached. The sequencer
// let go of is told outside the lock, so it may take the lock itself.
void ReplaceSequencer(std::mutex& lock, const TdSequencer*& slot, const TdSequencer* replacement,
                      const TdSequencer* only);

// A MIDI output with one sequencer slot, guarded by the lock its rendering holds. Attach and
// Detach are filled in; each system's output adds its messages and its device.
struct SequencedMidiOut : TdMidiOut {
  explicit SequencedMidiOut(std::mutex& lock);
  std::mutex& renderLock;
  const TdSequencer* sequencer = nullptr;  // guarded by renderLock
};

}  // namespace plat
