// Sound effects: wave files played on the one effect channel of the program's audio device.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// The most one effect's samples may take, as read from its file and once converted for the audio
// device: about 24 seconds of sound, far more than any effect (real ones take under 1 MiB), far
// less than a file made to exhaust the memory, and converted in well under a tick's time. A larger
// one is unplayable, as its header shows.
constexpr uint64_t kMaxEffectBytes = 4 << 20;

// Starts playing `fileName` (resolved against the working folder) and returns at once; a new
// sound cuts off the one still playing. A file that is missing, cannot be decoded or is over
// kMaxEffectBytes plays a short built-in default sound instead. Silent when the audio device
// cannot be opened.
void PlaySound(const std::string& fileName);

}  // namespace plat
