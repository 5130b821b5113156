// Which wave files the effect player hands to the mixer: plain PCM the mixer converts safely.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// True for a RIFF WAVE file whose "fmt " chunk says PCM, one or two channels, 8 or 16 bits, 8 to
// 192 kHz with a matching block size and byte rate, and whose chunks up to and including its
// "data" chunk lie inside the `size` bytes. Anything else is unplayable.
bool IsPlayableWave(const uint8_t* data, size_t size);

}  // namespace plat
