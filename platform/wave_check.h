// Which wave files the effect player hands to the mixer: plain PCM the mixer converts safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

// What the header of a playable wave file says of its sound.
struct WaveFormat {
  uint32_t channels = 0;
  uint32_t rate = 0;  // frames per second
  uint32_t bits = 0;
  uint64_t dataBytes = 0;  // the length of its "data" chunk
  uint64_t dataEnd = 0;    // where that chunk ends in the file
};

// Reads `count` bytes at `offset` of a file into `out`; false when they cannot be read.
using WaveReader = std::function<bool(uint64_t offset, size_t count, uint8_t* out)>;

// True for a RIFF WAVE file of `size` bytes whose "fmt " chunk says PCM, one or two channels, 8 or
// 16 bits, 8 to 192 kHz with a matching block size and byte rate, and whose chunks up to and
// including its "data" chunk lie inside the file; `format` then says what it holds. Only the
// chunks' headers and the "fmt " chunk are read, so a large file costs no more than a small one.
// Anything else is unplayable.
bool ReadPlayableWave(const WaveReader& read, uint64_t size, WaveFormat& format);

// The same for a whole file in memory.
bool ReadPlayableWave(const uint8_t* data, size_t size, WaveFormat& format);

}  // namespace plat
