// A page that plays the game's piece through the browser's MIDI output for three seconds: it calls
// the music hook as the audio device's callback would, and reports how long it took.
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstdint>

#include "platform/midi_out.h"
#include "platform/sound_device.h"
#include "tunedeck/tunedeck.h"

namespace {

void (*g_hook)(void*, Uint8*, int) = nullptr;

EM_JS(void, Report, (int connected, int opened, double renderMs), {
  const music = Module.boomvaleMusic;
  Module.result = { connected: connected, opened: opened, renderMs: renderMs,
                    loudFrames: music.loudFrames, renderedFrames: music.renderedFrames };
});

// The music plays once the synthesizer's files are in; the output opens before.
EM_JS(int, MusicLoading, (), { return Module.boomvaleMusic.state === 0; });

}  // namespace

extern "C" void Mix_HookMusic(void (*hook)(void*, Uint8*, int), void*) { g_hook = hook; }

namespace plat {
bool OpenAudioDevice() { return true; }
int AudioSampleRate() { return kAudioSampleRate; }
}  // namespace plat

int main() {
  plat::PrepareMidiOut();
  TdControl* control = TdCreateControl("MIDI_KB");
  const int connected = ConnectDataFile(control, "SONAT_A1.MID");
  TdMidiOut* out = nullptr;
  const bool opened = plat::MidiOutOpen(&out);
  TdPlayStatus status{};
  status.dwPlay = 1;
  status.ppMidiOut = &out;
  SetPlayingStatus(control, status);
  while (MusicLoading()) emscripten_sleep(10);
  static int16_t buffer[2 * 1024];
  const double start = emscripten_get_now();
  for (int i = 0; g_hook && i < 3 * plat::kAudioSampleRate / 1024; ++i)
    g_hook(nullptr, reinterpret_cast<Uint8*>(buffer), sizeof buffer);
  Report(connected, opened, emscripten_get_now() - start);
  TdDestroyControl(control);
  plat::MidiOutClose(out);
}
