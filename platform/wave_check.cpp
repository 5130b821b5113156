#include "platform/wave_check.h"

#include <cstring>

namespace plat {
namespace {

uint32_t Get16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Get32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool PlayableFormat(const uint8_t* fmt, uint32_t size) {
  if (size < 16) return false;
  const uint32_t format = Get16(fmt), channels = Get16(fmt + 2), rate = Get32(fmt + 4);
  const uint32_t byteRate = Get32(fmt + 8), blockAlign = Get16(fmt + 12), bits = Get16(fmt + 14);
  return format == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) &&
         rate >= 8000 && rate <= 192000 && blockAlign == channels * bits / 8 &&
         byteRate == rate * blockAlign;
}

}  // namespace

bool IsPlayableWave(const uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  bool formatSeen = false;
  size_t at = 12;
  while (size - at >= 8) {
    const uint8_t* chunk = data + at;
    const uint32_t length = Get32(chunk + 4);
    if (length > size - at - 8) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (formatSeen || !PlayableFormat(chunk + 8, length)) return false;
      formatSeen = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return formatSeen;
    }
    at += 8 + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even sizes
    if (at > size) return false;
  }
  return false;
}

}  // namespace plat
