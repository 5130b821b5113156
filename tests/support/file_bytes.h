// Little-endian file layouts the tests build byte by byte: pictures and waves with chosen faults.
#pragma once

#include <cstdint>
#include <vector>

// Appends the `size` low bytes of `value`, lowest first.
inline void AppendLe(std::vector<uint8_t>& out, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A RIFF wave: by default a valid PCM one, every field open to a wrong value.
struct WaveLayout {
  uint16_t format = 1;
  uint16_t channels = 2;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t dataBytes = 64;
  int32_t dataSizeExtra = 0;  // added to the data chunk's stated size
  int32_t blockAlignExtra = 0;
  bool formatChunk = true;
};

inline std::vector<uint8_t> EncodeWave(const WaveLayout& w) {
  std::vector<uint8_t> out;
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const uint32_t block = w.channels * w.bits / 8 + w.blockAlignExtra;
  const uint32_t formatBytes = w.formatChunk ? 8 + 16 : 0;
  tag("RIFF");
  AppendLe(out, 4 + formatBytes + 8 + w.dataBytes, 4);
  tag("WAVE");
  if (w.formatChunk) {
    tag("fmt ");
    AppendLe(out, 16, 4);
    AppendLe(out, w.format, 2);
    AppendLe(out, w.channels, 2);
    AppendLe(out, w.rate, 4);
    AppendLe(out, w.rate * block, 4);
    AppendLe(out, block, 2);
    AppendLe(out, w.bits, 2);
  }
  tag("data");
  AppendLe(out, w.dataBytes + w.dataSizeExtra, 4);
  out.resize(out.size() + w.dataBytes, 0x40);
  return out;
}
