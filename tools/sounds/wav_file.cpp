/*
 * Writes a mono 16-bit PCM WAV: the whole file, a 44-byte header and then the samples, is built in
 * memory and written with a single fwrite. All numbers are stored low byte first. WriteWav returns
 * false if the file cannot be opened, written or closed.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  // Two bytes per sample.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size counts the 36 header bytes after this field plus the data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  // Byte rate: rate × 2 bytes per mono 16-bit frame, then a block align of 2 and 16 bits.
  Put32(out, static_cast<uint32_t>(rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamped so ±1 maps to ±32767; 0.5 gives 16383.5, rounded to 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // Going through int16_t keeps negative values in two's complement.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose is checked too, because buffered data may only fail to write when the file is closed.
  return std::fclose(f) == 0 && ok;
}
