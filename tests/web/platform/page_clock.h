// The message loop's source for the test pages: the page's clock, and sleeps that hand the page
// back to the browser. The pages have no input of their own: the browser's goes to the page.
#pragma once

#include <emscripten.h>

#include "platform/event_source.h"

class PageClock : public plat::EventSource {
 public:
  uint64_t NowMicros() override { return static_cast<uint64_t>(emscripten_get_now() * 1000); }
  bool WaitMessage(plat::Message&, uint64_t deadlineMicros) override {
    const uint64_t now = NowMicros();
    emscripten_sleep(deadlineMicros > now ? static_cast<unsigned>((deadlineMicros - now) / 1000)
                                          : 0);
    return false;
  }
  void Sleep(uint32_t ms) override { emscripten_sleep(ms); }
  void DropPendingText() override {}
};
