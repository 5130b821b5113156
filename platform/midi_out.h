// The "MIDI mapper", offered as a tunedeck MIDI output: on Linux and in the browser a FluidSynth
// General MIDI synthesizer rendered into the program's audio device (synth/), on Windows the
// system's own mapper.
#pragma once

#include <string>
#include <vector>

#include "tunedeck/tunedeck.h"

namespace plat {

// Opens the synthesizer, made on first use with the first General MIDI SoundFont that loads. On
// success `*out` is the new output and the result true; on failure (no audio device, no
// SoundFont, or the synthesizer already open, as a MIDI device can be open only once) `*out` is
// null and the result false.
bool MidiOutOpen(TdMidiOut** out);
// Starts making the synthesizer on a thread of its own, so that the first open finds it ready.
void PrepareMidiOut();
// Detaches its sequencer, silences and resets the synthesizer and frees the handle. Null is
// ignored.
void MidiOutClose(TdMidiOut* out);

// FluidSynth only: where MidiOutOpen looks for its SoundFont, in order. By default FluidSynth's own
// default-soundfont setting, then the usual Debian files; tests replace the list, and an empty
// list restores the default. A synthesizer already made but not open is dropped.
void SetSoundFontSearchList(std::vector<std::string> paths);

}  // namespace plat
