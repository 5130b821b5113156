// The program's one audio device, shared by the sound effects and the MIDI synthesizer: 16-bit
// stereo through SDL2_mixer with a single effect channel. Platform-internal.
#pragma once

namespace plat {

// The device's frames per second, fixed: SDL converts to whatever the hardware wants.
constexpr int kAudioSampleRate = 44100;

// Opens the device on first use; a device that failed to open is not tried again. False when
// there is no device.
bool OpenAudioDevice();
// The device's frames per second; only meaningful once it is open.
int AudioSampleRate();

}  // namespace plat
