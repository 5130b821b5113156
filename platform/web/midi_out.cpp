// The browser has no MIDI synthesizer of its own for the game yet: no output opens, and the game
// plays without its music, as on a desktop without a SoundFont.
#include "platform/midi_out.h"

namespace plat {

bool MidiOutOpen(TdMidiOut** out) {
  *out = nullptr;
  return false;
}

void PrepareMidiOut() {}

void MidiOutClose(TdMidiOut*) {}

void SetSoundFontSearchList(std::vector<std::string>) {}

}  // namespace plat
