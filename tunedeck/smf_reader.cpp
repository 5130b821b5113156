#include "tunedeck/smf_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/regular_read.h"
#include "tunedeck/muldiv.h"
#include "tunedeck/tunedeck.h"

namespace tunedeck {
namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note: 120 bpm
// A long piano piece takes tens of kilobytes and a dense orchestral one a few hundred; the cap
// leaves ample room while bounding the event list a file can make (about eight times its size).
constexpr size_t kMaxFileBytes = 4 << 20;

enum class Kind : uint8_t { Channel, Sysex, Tempo, Meta };

struct RawEvent {
  uint64_t tick;
  Kind kind;
  uint32_t value;  // the packed message, or the tempo
  uint32_t sysexOffset;
  uint32_t sysexLength;
};

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// A variable-length quantity: at most four bytes of seven bits each.
int ReadVlq(const uint8_t* p, size_t n, size_t& i, uint32_t& value) {
  value = 0;
  for (int count = 0; count < 4; ++count) {
    if (i >= n) return TD_ERR_TRUNCATED;
    const uint8_t b = p[i++];
    value = value << 7 | (b & 0x7F);
    if (!(b & 0x80)) return 0;
  }
  return TD_ERR_BAD_EVENT;
}

int DataBytes(uint8_t status) {
  const uint8_t type = status & 0xF0;
  return type == 0xC0 || type == 0xD0 ? 1 : 2;
}

int ReadTrack(const uint8_t* p, size_t n, std::vector<RawEvent>& out, std::vector<uint8_t>& sysex) {
  size_t i = 0;
  uint64_t tick = 0;
  uint8_t running = 0;
  while (i < n) {
    uint32_t delta;
    if (int rc = ReadVlq(p, n, i, delta)) return rc;
    tick += delta;
    if (i >= n) return TD_ERR_TRUNCATED;
    uint8_t status = p[i];
    if (status < 0x80) {
      if (!running) return TD_ERR_BAD_EVENT;
      status = running;
    } else {
      ++i;
    }
    if (status < 0xF0) {
      const int count = DataBytes(status);
      if (n - i < static_cast<size_t>(count)) return TD_ERR_TRUNCATED;
      uint32_t message = status;
      for (int k = 0; k < count; ++k) {
        if (p[i] & 0x80) return TD_ERR_BAD_EVENT;
        message |= uint32_t{p[i++]} << (8 * (k + 1));
      }
      running = status;
      out.push_back({tick, Kind::Channel, message, 0, 0});
      continue;
    }
    // Meta and system-exclusive events cancel running status.
    running = 0;
    uint8_t metaType = 0;
    if (status == 0xFF) {
      if (i >= n) return TD_ERR_TRUNCATED;
      metaType = p[i++];
    } else if (status != 0xF0 && status != 0xF7) {
      return TD_ERR_BAD_EVENT;
    }
    uint32_t length;
    if (int rc = ReadVlq(p, n, i, length)) return rc;
    if (n - i < length) return TD_ERR_TRUNCATED;
    const uint8_t* data = p + i;
    i += length;
    if (status == 0xF0) {
      out.push_back({tick, Kind::Sysex, 0, static_cast<uint32_t>(sysex.size()), length + 1});
      sysex.push_back(0xF0);
      sysex.insert(sysex.end(), data, data + length);
    } else if (status == 0xFF && metaType == 0x51 && length >= 3) {
      out.push_back(
          {tick, Kind::Tempo, uint32_t{data[0]} << 16 | uint32_t{data[1]} << 8 | data[2], 0, 0});
    } else {
      // Other meta events and F7 escape packets only mark time.
      out.push_back({tick, Kind::Meta, 0, 0, 0});
      if (status == 0xFF && metaType == 0x2F) break;  // end of track
    }
  }
  return 0;
}

// Orders all tracks' events by tick (track order breaks ties) and times them through the tempo map.
void BuildSong(std::vector<RawEvent>& raw, uint16_t division, Song& song) {
  std::stable_sort(raw.begin(), raw.end(),
                   [](const RawEvent& a, const RawEvent& b) { return a.tick < b.tick; });
  uint32_t tempo = kDefaultTempo;
  uint64_t segmentTick = 0;
  uint64_t segmentMicros = 0;
  for (const RawEvent& e : raw) {
    const uint64_t micros =
        AddSaturate(segmentMicros, MulDiv(e.tick - segmentTick, tempo, division));
    song.lengthMicros = micros;
    switch (e.kind) {
      case Kind::Channel:
        song.events.push_back({micros, e.value, 0, 0});
        break;
      case Kind::Sysex:
        song.events.push_back({micros, 0, e.sysexOffset, e.sysexLength});
        break;
      case Kind::Tempo:
        tempo = e.value;
        segmentTick = e.tick;
        segmentMicros = micros;
        break;
      case Kind::Meta:
        break;
    }
  }
}

int Parse(const uint8_t* p, size_t size, Song& song) {
  if (size < 8 || std::memcmp(p, "MThd", 4) != 0) return TD_ERR_NOT_MIDI;
  const uint32_t headerLength = Be32(p + 4);
  if (headerLength < 6) return TD_ERR_NOT_MIDI;
  if (size - 8 < headerLength) return TD_ERR_TRUNCATED;
  const uint16_t format = Be16(p + 8);
  const uint16_t tracks = Be16(p + 10);
  const uint16_t division = Be16(p + 12);
  if (format > 1) return TD_ERR_FORMAT;
  if (division == 0 || (division & 0x8000)) return TD_ERR_DIVISION;

  std::vector<RawEvent> raw;
  size_t pos = 8 + size_t{headerLength};
  for (int found = 0; found < tracks;) {
    if (size - pos < 8) return TD_ERR_TRUNCATED;
    const uint32_t length = Be32(p + pos + 4);
    if (size - pos - 8 < length) return TD_ERR_TRUNCATED;
    if (std::memcmp(p + pos, "MTrk", 4) == 0) {
      if (int rc = ReadTrack(p + pos + 8, length, raw, song.sysex)) return rc;
      ++found;
    }
    pos += 8 + size_t{length};  // chunks of other types are skipped
  }
  BuildSong(raw, division, song);
  return 0;
}

}  // namespace

int ReadSmf(const uint8_t* data, size_t size, Song& song) {
  song = Song{};
  const int rc = Parse(data, size, song);
  if (rc) song = Song{};
  return rc;
}

int ReadSmfFile(const char* path, Song& song) {
  song = Song{};
  // Only a regular file is read, judged on the open file: a FIFO would block the caller for ever
  // and a device never ends. A file over kMaxFileBytes is no piece this library plays: reading it
  // would stall the caller and hold its size in memory.
  std::vector<uint8_t> bytes;
  if (!path || !plat::regular::Read(path, kMaxFileBytes, bytes)) return TD_ERR_NO_FILE;
  return ReadSmf(bytes.data(), bytes.size(), song);
}

}  // namespace tunedeck
