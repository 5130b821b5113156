#include "platform/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace plat {
namespace {

enum class DeviceState { Untried, Open, Failed };
DeviceState g_state = DeviceState::Untried;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for effects to feel immediate

}  // namespace

bool OpenAudioDevice() {
  if (g_state == DeviceState::Untried) {
    g_state = DeviceState::Failed;
    // The synthesizer writes 16-bit stereo at kAudioSampleRate straight into the stream; SDL converts to
    // whatever the hardware wants.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0) {
      Mix_AllocateChannels(1);
      g_state = DeviceState::Open;
    }
  }
  return g_state == DeviceState::Open;
}

int AudioSampleRate() { return g_state == DeviceState::Open ? kAudioSampleRate : 0; }

}  // namespace plat
