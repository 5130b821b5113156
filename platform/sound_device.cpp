#include "platform/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace plat {
namespace {

enum class DeviceState { Untried, Open, Failed };
DeviceState g_state = DeviceState::Untried;
int g_rate = 0;

constexpr int kPreferredRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for effects to feel immediate

}  // namespace

bool OpenAudioDevice() {
  if (g_state == DeviceState::Untried) {
    g_state = DeviceState::Failed;
    // The synthesizer writes 16-bit stereo straight into the stream, so only the rate may differ.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudioDevice(kPreferredRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0) {
      Mix_AllocateChannels(1);
      Mix_QuerySpec(&g_rate, nullptr, nullptr);
      g_state = DeviceState::Open;
    }
  }
  return g_state == DeviceState::Open;
}

int AudioSampleRate() { return g_rate; }

}  // namespace plat
