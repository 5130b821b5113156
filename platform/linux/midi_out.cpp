#include "platform/midi_out.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <cstdint>
#include <future>
#include <mutex>

#include "platform/sequencer_slot.h"
#include "platform/sound_device.h"

namespace plat {
namespace {

struct SynthOut : SequencedMidiOut {
  using SequencedMidiOut::SequencedMidiOut;
  fluid_synth_t* synth = nullptr;
};

// The synthesizer and its SoundFont are made by the first open that finds one and then kept, as a
// system's MIDI device is: loading the SoundFont anew at each open would stall the game's thread
// at every restart of the music. Closing resets it.
fluid_settings_t* g_settings = nullptr;
fluid_synth_t* g_synth = nullptr;

// Held by the audio thread for each rendering; whoever changes what it renders takes it too.
std::mutex g_renderLock;
SynthOut* g_open = nullptr;  // the one open output; guarded by g_renderLock
std::vector<std::string> g_searchList;

std::vector<std::string> SoundFontCandidates(fluid_settings_t* settings) {
  if (!g_searchList.empty()) return g_searchList;
  std::vector<std::string> paths;
  char* configured = nullptr;
  if (fluid_settings_dupstr(settings, "synth.default-soundfont", &configured) == FLUID_OK &&
      configured) {
    paths.push_back(configured);
    fluid_free(configured);
  }
  for (const char* path :
       {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2"}) {
    paths.push_back(path);
  }
  return paths;
}

bool LoadSoundFont(fluid_synth_t* synth) {
  for (const std::string& path : SoundFontCandidates(g_settings)) {
    if (access(path.c_str(), R_OK) == 0 &&
        fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED) {
      return true;
    }
  }
  return false;
}

// A synthesizer with its SoundFont; null when none loads.
fluid_synth_t* MakeSynthesizer() {
  if (!g_settings) {
    // FluidSynth logs to the terminal, and a crowded piece makes it warn without end: the game
    // keeps no log, so only its panics are let through.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
    g_settings = new_fluid_settings();
    fluid_settings_setnum(g_settings, "synth.sample-rate", kAudioSampleRate);
    // TimGM6mb's piano is soft: this brings the music to about -26 dBFS, under the effects.
    fluid_settings_setnum(g_settings, "synth.gain", 1.6);
    fluid_settings_setint(g_settings, "synth.polyphony", 64);
    fluid_settings_setint(g_settings, "synth.chorus.active", 0);
    // Only the instruments some channel has selected keep their samples in memory: most of the
    // SoundFont's 5.5 MB of samples are never played. The piece selects its piano on channels
    // that have held it since the SoundFont loaded, so no sample loads while the audio plays.
    fluid_settings_setint(g_settings, "synth.dynamic-sample-loading", 1);
  }
  fluid_synth_t* synth = new_fluid_synth(g_settings);
  if (synth && !LoadSoundFont(synth)) {
    delete_fluid_synth(synth);
    synth = nullptr;
  }
  return synth;
}

// Loading the SoundFont is a good part of the start-up: it may run ahead on a thread of its own.
// Nothing else touches the settings or the synthesizer until it is collected.
std::future<fluid_synth_t*> g_loading;

void CollectLoading() {
  if (g_loading.valid()) g_synth = g_loading.get();
}

// The synthesizer, made when there is none yet; null when no SoundFont loads.
fluid_synth_t* Synthesizer() {
  if (g_loading.valid()) {
    CollectLoading();  // this open's attempt, made ahead
    return g_synth;
  }
  if (!g_synth) g_synth = MakeSynthesizer();
  return g_synth;
}

// The mixer's music hook: the synthesizer fills the stream before the effects are mixed in. The
// sequencer decides how far each piece of rendering may go, so its events fall on their frame.
void RenderMusic(void*, Uint8* stream, int bytes) {
  std::lock_guard<std::mutex> lock(g_renderLock);
  SynthOut* out = g_open;
  if (!out) return;
  int16_t* samples = reinterpret_cast<int16_t*>(stream);
  uint32_t frames = static_cast<uint32_t>(bytes) / (2 * sizeof(int16_t));
  while (frames > 0) {
    const TdSequencer* sequencer = out->sequencer;
    const uint32_t n = sequencer ? sequencer->Render(sequencer->user, out, frames) : frames;
    fluid_synth_write_s16(out->synth, static_cast<int>(n), samples, 0, 2, samples, 1, 2);
    samples += 2 * n;
    frames -= n;
  }
}

void ShortMsg(TdMidiOut* self, uint32_t message) {
  fluid_synth_t* synth = static_cast<SynthOut*>(self)->synth;
  const int channel = message & 0x0F;
  const int data1 = (message >> 8) & 0x7F;
  const int data2 = (message >> 16) & 0x7F;
  switch (message & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth, channel, data1);
      break;
    case 0x90:
      fluid_synth_noteon(synth, channel, data1, data2);
      break;  // velocity 0 is a note off
    case 0xA0:
      fluid_synth_key_pressure(synth, channel, data1, data2);
      break;
    case 0xB0:
      fluid_synth_cc(synth, channel, data1, data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth, channel, data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth, channel, data1);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
      break;
    default:
      break;
  }
}

void LongMsg(TdMidiOut* self, const uint8_t* data, uint32_t length) {
  // FluidSynth takes the bytes between F0 and F7.
  if (length < 2 || data[0] != 0xF0) return;
  const uint32_t inner = data[length - 1] == 0xF7 ? length - 2 : length - 1;
  fluid_synth_sysex(static_cast<SynthOut*>(self)->synth, reinterpret_cast<const char*>(data + 1),
                    static_cast<int>(inner), nullptr, nullptr, nullptr, 0);
}

}  // namespace

bool MidiOutOpen(TdMidiOut** result) {
  *result = nullptr;
  if (g_open || !OpenAudioDevice() || !Synthesizer()) return false;
  SynthOut* out = new SynthOut(g_renderLock);
  out->sampleRate = static_cast<uint32_t>(AudioSampleRate());
  out->ShortMsg = &ShortMsg;
  out->LongMsg = &LongMsg;
  out->synth = g_synth;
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
  fluid_synth_system_reset(out->synth);  // sounds cut, programs and controllers as when new
  delete out;
}

void PrepareMidiOut() {
  if (!g_synth && !g_loading.valid()) g_loading = std::async(std::launch::async, MakeSynthesizer);
}

void SetSoundFontSearchList(std::vector<std::string> paths) {
  CollectLoading();
  g_searchList = std::move(paths);
  // The next open searches the new list.
  if (g_synth && !g_open) {
    delete_fluid_synth(g_synth);
    g_synth = nullptr;
  }
}

}  // namespace plat
