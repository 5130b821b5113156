#include "platform/synth/synth_out.h"

#include <SDL_mixer.h>

#include <mutex>

#include "platform/midi_out.h"
#include "platform/sequencer_slot.h"
#include "platform/sound_device.h"

namespace plat {
namespace {

struct SynthOut : SequencedMidiOut {
  SynthOut(std::mutex& lock, Synthesizer& synth) : SequencedMidiOut(lock), synth(synth) {}
  Synthesizer& synth;
};

// Held by the audio callback for each rendering; whoever changes what it renders takes it too.
std::mutex g_renderLock;
SynthOut* g_open = nullptr;  // the one open output; guarded by g_renderLock

// The mixer's music hook: the synthesizer fills the stream before the effects are mixed in. The
// sequencer decides how far each piece of rendering may go, so its events fall on their frame.
void RenderMusic(void*, Uint8* stream, int bytes) {
  std::lock_guard<std::mutex> lock(g_renderLock);
  SynthOut* out = g_open;
  if (!out || !out->synth.Loaded()) return;  // the mixer's silence; the piece stands
  int16_t* samples = reinterpret_cast<int16_t*>(stream);
  uint32_t frames = static_cast<uint32_t>(bytes) / (2 * sizeof(int16_t));
  while (frames > 0) {
    const TdSequencer* sequencer = out->sequencer;
    const uint32_t n = sequencer ? sequencer->Render(sequencer->user, out, frames) : frames;
    out->synth.Render(samples, static_cast<int>(n));
    samples += 2 * n;
    frames -= n;
  }
}

void ShortMsg(TdMidiOut* self, uint32_t message) {
  Synthesizer& synth = static_cast<SynthOut*>(self)->synth;
  if (!synth.Loaded()) return;
  const int channel = message & 0x0F;
  const int data1 = (message >> 8) & 0x7F;
  const int data2 = (message >> 16) & 0x7F;
  switch (message & 0xF0) {
    case 0x80:
      synth.NoteOff(channel, data1);
      break;
    case 0x90:
      synth.NoteOn(channel, data1, data2);
      break;
    case 0xA0:
      synth.KeyPressure(channel, data1, data2);
      break;
    case 0xB0:
      synth.Control(channel, data1, data2);
      break;
    case 0xC0:
      synth.ProgramChange(channel, data1);
      break;
    case 0xD0:
      synth.ChannelPressure(channel, data1);
      break;
    case 0xE0:
      synth.PitchBend(channel, data1 | data2 << 7);
      break;
    default:
      break;
  }
}

void LongMsg(TdMidiOut* self, const uint8_t* data, uint32_t length) {
  if (length < 2 || data[0] != 0xF0 || !static_cast<SynthOut*>(self)->synth.Loaded()) return;
  const uint32_t inner = data[length - 1] == 0xF7 ? length - 2 : length - 1;
  static_cast<SynthOut*>(self)->synth.SysEx(data + 1, static_cast<int>(inner));
}

}  // namespace

bool SynthOutIsOpen() { return g_open != nullptr; }

bool MidiOutOpen(TdMidiOut** result) {
  *result = nullptr;
  if (g_open || !OpenAudioDevice()) return false;
  Synthesizer* synth = ReadySynthesizer();
  if (!synth) return false;
  SynthOut* out = new SynthOut(g_renderLock, *synth);
  out->sampleRate = static_cast<uint32_t>(AudioSampleRate());
  out->ShortMsg = &ShortMsg;
  out->LongMsg = &LongMsg;
  {
    std::lock_guard<std::mutex> lock(g_renderLock);
    g_open = out;
  }
  Mix_HookMusic(&RenderMusic, nullptr);
  *result = out;
  return true;
}

void MidiOutClose(TdMidiOut* handle) {
  SynthOut* out = static_cast<SynthOut*>(handle);
  if (!out || out != g_open) return;
  Mix_HookMusic(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(g_renderLock);
    g_open = nullptr;
  }
  ReplaceSequencer(g_renderLock, out->sequencer, nullptr, nullptr);
  if (out->synth.Loaded()) out->synth.Reset();
  delete out;
}

}  // namespace plat
