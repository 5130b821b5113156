// Where the message loop gets its input and its time from. The desktop source reads SDL's events
// and the real clock; tests install a scripted source with a virtual clock, so that the same loop
// code (nested modal loops included) runs deterministically and sleeping costs nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/messages.h"

namespace plat {

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Microseconds since some fixed start.
  virtual uint64_t NowMicros() = 0;
  // Waits until an input message arrives (true, `out` filled; its window is left 0 for the loop
  // to route) or until `deadlineMicros` has passed (false).
  virtual bool WaitMessage(Message& out, uint64_t deadlineMicros) = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // Forgets the typed text that has arrived and not been read yet: an edit box that opens takes
  // only what is typed into it, not keys meant for the game before it showed.
  virtual void DropPendingText() = 0;
};

// Installs `source` as the loop's source; returns the previous one.
std::unique_ptr<EventSource> SetEventSource(std::unique_ptr<EventSource> source);
EventSource& CurrentEventSource();

}  // namespace plat
