// A virtual clock and a script of input messages for the platform's message loop. Sleeping only
// moves the clock. When the script runs out, it presses Escape and then Enter, so any window that
// waits for the user closes instead of waiting forever.
#pragma once

#include <deque>

#include "platform/event_source.h"

namespace testing_support {

class ScriptedEventSource final : public plat::EventSource {
 public:
  uint64_t NowMicros() override { return now_; }
  bool WaitMessage(plat::Message& out, uint64_t deadlineMicros) override;
  void Sleep(uint32_t ms) override { now_ += uint64_t(ms) * 1000; }
  // Drops the text queued for before now.
  void DropPendingText() override;

  // Queues a message that arrives `delayMs` after the previous queued one (or after now).
  void Queue(const plat::Message& msg, uint32_t delayMs = 0);
  void QueueKey(int key, uint32_t delayMs = 0);  // key-down then key-up
  void QueueText(const std::string& cp1252, uint32_t delayMs = 0);
  void Advance(uint64_t micros) { now_ += micros; }
  void SetNow(uint64_t micros) { now_ = micros; }
  bool Exhausted() const { return script_.empty(); }

 private:
  struct Entry {
    uint64_t at;
    plat::Message msg;
  };
  std::deque<Entry> script_;
  uint64_t now_ = 1000000;  // a clock that starts at one second, like a tick count after boot
  bool nextCloseIsEnter_ = false;
};

}  // namespace testing_support
