// Sound effects: wave files played on the one effect channel of the program's audio device.
#pragma once

#include <string>

namespace plat {

// Starts playing `fileName` (resolved against the working folder) and returns at once; a new
// sound cuts off the one still playing. A file that is missing or cannot be decoded plays a short
// built-in default sound instead. Silent when the audio device cannot be opened.
void PlaySound(const std::string& fileName);

}  // namespace plat
