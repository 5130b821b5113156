// The MIDI mapper as a General MIDI synthesizer that renders into the program's audio device, inside
// the device's callback (Linux's FluidSynth, and its browser build in the page). The output, the
// sequencer's rendering loop and the messages taken apart are here, with the synthesizer's
// settings; each system gives its synthesizer.
#pragma once

#include <cstdint>

namespace plat {

// The synthesizer's settings, the same wherever the music is synthesized. TimGM6mb's piano is
// soft: the gain brings the music to about -26 dBFS, under the effects.
constexpr double kSynthGain = 1.6;
constexpr int kSynthPolyphony = 64;
constexpr bool kSynthChorus = false;

// A system's synthesizer. Called under the output's render lock: the messages come from the
// sequencer, inside the rendering.
class Synthesizer {
 public:
  virtual void NoteOff(int channel, int key) = 0;
  virtual void NoteOn(int channel, int key, int velocity) = 0;  // velocity 0 is a note off
  virtual void KeyPressure(int channel, int key, int pressure) = 0;
  virtual void Control(int channel, int control, int value) = 0;
  virtual void ProgramChange(int channel, int program) = 0;
  virtual void ChannelPressure(int channel, int pressure) = 0;
  virtual void PitchBend(int channel, int value) = 0;
  // A system exclusive message: the bytes between F0 and F7.
  virtual void SysEx(const uint8_t* inner, int length) = 0;
  // `frames` frames of 16-bit stereo at the audio device's rate, over `samples`.
  virtual void Render(int16_t* samples, int frames) = 0;
  // Sounds cut, programs and controllers as when new.
  virtual void Reset() = 0;
  // False while the synthesizer is still loading (the browser's loads behind the title): the
  // piece stands at its start and what is sent to it is dropped until it is in.
  virtual bool Loaded() = 0;

 protected:
  ~Synthesizer() = default;
};

// The system's part: its synthesizer ready to play, made or waited for as the first open needs;
// null when there is none (no SoundFont).
Synthesizer* ReadySynthesizer();

// Whether the output is open (a MIDI device can be open only once).
bool SynthOutIsOpen();

}  // namespace plat
