#include "platform/midi_out.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <future>

#include "platform/sound_device.h"
#include "platform/synth/synth_out.h"

namespace plat {
namespace {

// The synthesizer and its SoundFont are made by the first open that finds one and then kept, as a
// system's MIDI device is: loading the SoundFont anew at each open would stall the game's thread
// at every restart of the music. Closing resets it.
fluid_settings_t* g_settings = nullptr;
fluid_synth_t* g_synth = nullptr;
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
    fluid_settings_setnum(g_settings, "synth.gain", kSynthGain);
    fluid_settings_setint(g_settings, "synth.polyphony", kSynthPolyphony);
    fluid_settings_setint(g_settings, "synth.chorus.active", kSynthChorus ? 1 : 0);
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
fluid_synth_t* LoadedSynth() {
  if (g_loading.valid()) {
    CollectLoading();  // this open's attempt, made ahead
    return g_synth;
  }
  if (!g_synth) g_synth = MakeSynthesizer();
  return g_synth;
}

// FluidSynth's calls, on the synthesizer made.
struct FluidSynthesizer final : Synthesizer {
  void NoteOff(int channel, int key) override { fluid_synth_noteoff(g_synth, channel, key); }
  void NoteOn(int channel, int key, int velocity) override {
    fluid_synth_noteon(g_synth, channel, key, velocity);
  }
  void KeyPressure(int channel, int key, int pressure) override {
    fluid_synth_key_pressure(g_synth, channel, key, pressure);
  }
  void Control(int channel, int control, int value) override {
    fluid_synth_cc(g_synth, channel, control, value);
  }
  void ProgramChange(int channel, int program) override {
    fluid_synth_program_change(g_synth, channel, program);
  }
  void ChannelPressure(int channel, int pressure) override {
    fluid_synth_channel_pressure(g_synth, channel, pressure);
  }
  void PitchBend(int channel, int value) override { fluid_synth_pitch_bend(g_synth, channel, value); }
  void SysEx(const uint8_t* inner, int length) override {
    fluid_synth_sysex(g_synth, reinterpret_cast<const char*>(inner), length, nullptr, nullptr,
                      nullptr, 0);
  }
  void Render(int16_t* samples, int frames) override {
    fluid_synth_write_s16(g_synth, frames, samples, 0, 2, samples, 1, 2);
  }
  void Reset() override { fluid_synth_system_reset(g_synth); }
  bool Loaded() override { return true; }
};
FluidSynthesizer g_fluid;

}  // namespace

Synthesizer* ReadySynthesizer() { return LoadedSynth() ? &g_fluid : nullptr; }

void PrepareMidiOut() {
  if (!g_synth && !g_loading.valid()) g_loading = std::async(std::launch::async, MakeSynthesizer);
}

void SetSoundFontSearchList(std::vector<std::string> paths) {
  CollectLoading();
  g_searchList = std::move(paths);
  // The next open searches the new list.
  if (g_synth && !SynthOutIsOpen()) {
    delete_fluid_synth(g_synth);
    g_synth = nullptr;
  }
}

}  // namespace plat
