/*
 * Turns timed MIDI events into a Standard MIDI File image in memory and writes it to disk in one
 * call. Every event method goes through Add, which appends to the newest track and records the
 * event's arrival index, so NewTrack must be called before any other event call. Write sorts a
 * copy of each track by tick, turns absolute ticks into variable-length deltas, and omits repeated
 * channel status bytes. It then closes each track with an end-of-track event and puts the header
 * and all track chunks out with a single fwrite.
 */
#include "smf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Splits v into 7-bit groups, least significant first, then emits them most significant first with
// bit 7 set on all but the last. For example, 480 gives 0x83 0x60. Zero still yields one byte,
// 0x00, because the do loop runs once. Five groups are enough for any 32-bit value.
void PutVlq(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

// Writes the lowest `bytes` bytes of v, most significant first, so PutBe(out, 480, 2) gives 0x01
// 0xE0. Higher bits are dropped.
void PutBe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  while (bytes-- > 0) out.push_back(static_cast<uint8_t>(v >> (8 * bytes)));
}

}  // namespace

// The track name meta event (FF 03, length, text) is added at tick 0 as the new track's first
// event.
void SmfWriter::NewTrack(const std::string& name) {
  tracks_.emplace_back();
  std::vector<uint8_t> meta = {0xFF, 0x03};
  PutVlq(meta, static_cast<uint32_t>(name.size()));
  meta.insert(meta.end(), name.begin(), name.end());
  Add(0, meta);
}

void SmfWriter::Tempo(uint32_t tick, double bpm) {
  std::vector<uint8_t> meta = {0xFF, 0x51, 0x03};
  // The value is microseconds per quarter note. For 96 bpm, 60000000 / 96 = 625000, written as
  // 0x09 0x89 0x68.
  PutBe(meta, static_cast<uint32_t>(std::lround(60000000.0 / bpm)), 3);
  Add(tick, meta);
}

// denominatorPower is the power of two of the lower figure (2 means quarter notes). The fixed 24
// and 8 are MIDI clocks per metronome click and 32nd notes per quarter.
void SmfWriter::TimeSignature(uint32_t tick, int numerator, int denominatorPower) {
  Add(tick, {0xFF, 0x58, 0x04, static_cast<uint8_t>(numerator),
             static_cast<uint8_t>(denominatorPower), 24, 8});
}

void SmfWriter::Program(uint32_t tick, int channel, int program) {
  Add(tick, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

void SmfWriter::Controller(uint32_t tick, int channel, int controller, int value) {
  Add(tick, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller),
             static_cast<uint8_t>(value)});
}

void SmfWriter::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
  const uint8_t status = static_cast<uint8_t>(0x90 | channel);
  Add(tick, {status, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
  // The release is a note-on with velocity 0 rather than a note-off, so both events share one
  // status byte and running status can drop it.
  Add(tick + length, {status, static_cast<uint8_t>(key), 0});
}

void SmfWriter::Add(uint32_t tick, std::vector<uint8_t> bytes) {
  std::vector<Event>& track = tracks_.back();
  // order is the track's event count before this push, which serves as a tie-break that keeps the
  // call order for equal ticks.
  track.push_back({tick, static_cast<uint32_t>(track.size()), std::move(bytes)});
}

bool SmfWriter::Write(const std::string& path) const {
  // The chunk header is "MThd", chunk length 6, format 1; the track count and ticks per quarter
  // note follow.
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  PutBe(out, static_cast<uint32_t>(tracks_.size()), 2);
  PutBe(out, division_, 2);
  // Each track is taken by value, so sorting works on a copy and Write can stay const.
  for (std::vector<Event> events : tracks_) {
    // Note ends sort before note starts of the same tick, so a repeated key is released first.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      const bool aEnd = a.bytes.size() == 3 && a.bytes[0] >> 4 == 0x9 && a.bytes[2] == 0;
      const bool bEnd = b.bytes.size() == 3 && b.bytes[0] >> 4 == 0x9 && b.bytes[2] == 0;
      if (a.tick != b.tick) return a.tick < b.tick;
      if (aEnd != bEnd) return aEnd;
      return a.order < b.order;
    });
    std::vector<uint8_t> data;
    uint32_t now = 0;
    uint8_t running = 0;
    for (const Event& e : events) {
      PutVlq(data, e.tick - now);
      now = e.tick;
      // Status bytes below 0xF0 are channel messages. A meta event resets running to 0, so the
      // next channel event writes its status byte again.
      const bool channel = e.bytes[0] < 0xF0;
      const bool skipStatus = channel && e.bytes[0] == running;
      data.insert(data.end(), e.bytes.begin() + (skipStatus ? 1 : 0), e.bytes.end());
      running = channel ? e.bytes[0] : 0;
    }
    // Each track ends with a zero delta and the end-of-track meta event.
    data.insert(data.end(), {0x00, 0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
  }
  // The whole file is assembled before opening. The result is false if opening, writing or closing
  // fails.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}
