// Standard MIDI File reader: formats 0 and 1 into one time-ordered event list, timed in
// microseconds through the file's tempo map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tunedeck {

struct MidiEvent {
  uint64_t micros;
  uint32_t message;      // packed channel message; 0 for a system-exclusive message
  uint32_t sysexOffset;  // into Song::sysex, F0 included
  uint32_t sysexLength;
};

struct Song {
  std::vector<MidiEvent> events;  // channel and system-exclusive messages, in playing order
  std::vector<uint8_t> sysex;
  uint64_t lengthMicros = 0;  // the time of the last event of any kind, meta events included
};

// Returns 0, or a TD_ERR_ code with `song` left empty.
int ReadSmf(const uint8_t* data, size_t size, Song& song);
int ReadSmfFile(const char* path, Song& song);

}  // namespace tunedeck
