/*
 * Checks a RIFF WAVE file by walking its chunk headers through a reader callback. It accepts one
 * plain PCM "fmt " chunk followed by a "data" chunk that fits inside the file. The in-memory
 * overload wraps a memcpy reader around the same walk.
 */
#include "platform/wave_check.h"

#include <cstring>

namespace plat {
namespace {

uint32_t Get16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Get32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool PlayableFormat(const uint8_t* fmt, WaveFormat& format) {
  const uint32_t tag = Get16(fmt), channels = Get16(fmt + 2), rate = Get32(fmt + 4);
  const uint32_t byteRate = Get32(fmt + 8), blockAlign = Get16(fmt + 12), bits = Get16(fmt + 14);
  format.channels = channels;
  format.rate = rate;
  format.bits = bits;
  return tag == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) &&
         rate >= 8000 && rate <= 192000 && blockAlign == channels * bits / 8 &&
         byteRate == rate * blockAlign;
}

}  // namespace

bool ReadPlayableWave(const WaveReader& read, uint64_t size, WaveFormat& format) {
  uint8_t riff[12];
  if (size < 12 || !read(0, sizeof riff, riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool formatSeen = false;
  uint64_t at = 12;
  // The header check and the bound after each step keep `at` no greater than `size`, so this
  // unsigned subtraction cannot wrap; fewer than 8 bytes left means no "data" chunk was found,
  // which is unplayable.
  while (size - at >= 8) {
    uint8_t chunk[8];
    if (!read(at, sizeof chunk, chunk)) return false;
    const uint32_t length = Get32(chunk + 4);
    // Comparing `length` with the bytes left, rather than adding it to `at`, means a huge length
    // cannot overflow.
    if (length > size - at - 8) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (formatSeen || length < sizeof fmt || !read(at + 8, sizeof fmt, fmt) ||
          !PlayableFormat(fmt, format)) {
        return false;
      }
      formatSeen = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      format.dataBytes = length;
      format.dataEnd = at + 8 + length;
      return formatSeen;
    }
    // For example, a 5-byte chunk at 12 puts the next header at 12 + 8 + 5 + 1 = 26.
    at += 8 + static_cast<uint64_t>(length) + (length & 1);  // chunks are padded to even sizes
    if (at > size) return false;
  }
  return false;
}

bool ReadPlayableWave(const uint8_t* data, size_t size, WaveFormat& format) {
  return ReadPlayableWave(
      [data](uint64_t offset, size_t count, uint8_t* out) {
        std::memcpy(out, data + offset, count);
        return true;
      },
      size, format);
}

}  // namespace plat
