// Builds a format-1 Standard MIDI File: tracks of timed events, written with running status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SmfWriter {
 public:
  explicit SmfWriter(uint16_t ticksPerQuarter) : division_(ticksPerQuarter) {}

  // Starts a new track; the events below go into it.
  void NewTrack(const std::string& name);
  void Tempo(uint32_t tick, double bpm);
  void TimeSignature(uint32_t tick, int numerator, int denominatorPower);
  void Program(uint32_t tick, int channel, int program);
  void Controller(uint32_t tick, int channel, int controller, int value);
  // A note-on at `tick` and its end (a note-on of velocity 0) `length` ticks later.
  void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);

  bool Write(const std::string& path) const;

 private:
  struct Event {
    uint32_t tick;
    uint32_t order;  // keeps the order of events given for the same tick
    std::vector<uint8_t> bytes;
  };
  void Add(uint32_t tick, std::vector<uint8_t> bytes);

  uint16_t division_;
  std::vector<std::vector<Event>> tracks_;
};
