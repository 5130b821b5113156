// Small Standard MIDI Files built byte by byte, for the tests of the reader and of the music.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace midi_file {

using Bytes = std::vector<uint8_t>;

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes Be(uint32_t v, int bytes) {
  Bytes out;
  while (bytes-- > 0) out.push_back(static_cast<uint8_t>(v >> (8 * bytes)));
  return out;
}

inline Bytes Vlq(uint32_t v) {
  Bytes out = {static_cast<uint8_t>(v & 0x7F)};
  while (v >>= 7) out.insert(out.begin(), static_cast<uint8_t>(0x80 | (v & 0x7F)));
  return out;
}

inline Bytes Chunk(const char* id, const Bytes& body) {
  return Cat({Bytes(id, id + 4), Be(static_cast<uint32_t>(body.size()), 4), body});
}

inline Bytes Header(uint16_t format, uint16_t tracks, uint16_t division) {
  return Chunk("MThd", Cat({Be(format, 2), Be(tracks, 2), Be(division, 2)}));
}

// Events, each a delta time followed by its bytes.
inline Bytes Ev(uint32_t delta, Bytes bytes) { return Cat({Vlq(delta), bytes}); }
inline Bytes Tempo(uint32_t delta, uint32_t microsPerQuarter) {
  return Ev(delta, Cat({{0xFF, 0x51, 0x03}, Be(microsPerQuarter, 3)}));
}
inline Bytes EndOfTrack(uint32_t delta) { return Ev(delta, {0xFF, 0x2F, 0x00}); }
inline Bytes Track(std::initializer_list<Bytes> events) { return Chunk("MTrk", Cat(events)); }

inline bool Write(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A format-0 file whose only event is its end, `ms` milliseconds in at the default tempo
// (120 bpm, 1000 ticks per quarter: half a tick per millisecond).
inline Bytes OfLength(uint32_t ms) {
  return Cat({Header(0, 1, 1000), Track({EndOfTrack(ms * 2)})});
}

}  // namespace midi_file
