// In the browser the program runs on the page's own thread: every wait hands it back to the
// browser (through Asyncify), which delivers input, plays the sound and shows the frames meanwhile.
// The naps are short, as no input wakes a nap early. Back from one, the game's window takes the
// size the page gives its canvas, the way a desktop window changes size under the program: in
// device pixels, so that the picture is sharp on a phone's or a high-density screen, but at most
// two of them a CSS pixel (a phone at three would draw 9 times the pixels for little to see).
//
// Frames go at the browser's pace: after a swap the browser is asked for its next animation frame,
// and a wait that would end in time for the next frame lasts until that has come, so that no frame
// is drawn before the browser has taken the one before and frames never queue up in its renderer.
// The ticks keep their own clock: a tick held up that way runs late, as after any slow frame.
#include "platform/desktop_wait.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/messages.h"

namespace plat {
namespace {

constexpr uint64_t kNapMicros = 10000;
// Far longer than any frame the browser shows: past it the browser is not drawing the page.
constexpr int kFrameWaitMs = 250;

// Module.boomvaleFrameTaken: whether the frame swapped last has been taken by the browser, set by
// its next animation frame. A page the browser draws no frames for (hidden, or behind others) gets
// none: there it is set at once, when the page is hidden while it waits, and at the latest after
// kFrameWaitMs, so that the game goes on.
EM_JS(void, AskForAnimationFrame, (int longestMs), {
  Module.boomvaleFrameTaken = document.hidden;
  if (document.hidden) return;
  const done = function() {
    document.removeEventListener('visibilitychange', done);
    clearTimeout(timer);
    Module.boomvaleFrameTaken = true;
  };
  const timer = setTimeout(done, longestMs);
  requestAnimationFrame(done);
  document.addEventListener('visibilitychange', done);
});

EM_JS(int, FrameTaken, (), { return Module.boomvaleFrameTaken !== false ? 1 : 0; });

// The game's ticks, for the page to read (the benchmark counts the ticks lost with them).
EM_JS(void, ShowTicks, (unsigned ticks), { Module.boomvaleTicks = ticks; });

// Sleeps `ms`, then, when `untilTaken`, until the frame swapped last is taken. Every wake-up is a
// timer's, never a promise's: a fault in the game's code then reaches the page as an uncaught
// error, which it shows, and not as a rejected promise, which it cannot tell from the browser's.
void Nap(unsigned ms, bool untilTaken) {
  emscripten_sleep(ms);
  while (untilTaken && !FrameTaken()) emscripten_sleep(1);
}

bool g_frameInFlight = false;  // swapped, and not yet known to be taken
constexpr double kMaxPixelRatio = 2.0;

void FollowPage(SDL_Window* window) {
  double cssWidth = 0, cssHeight = 0;
  if (!window || emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != 0) return;
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int width = static_cast<int>(std::floor(cssWidth * ratio));
  const int height = static_cast<int>(std::floor(cssHeight * ratio));
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSize(window, &shownWidth, &shownHeight);
  if (width > 0 && height > 0 && (width != shownWidth || height != shownHeight)) {
    SDL_SetWindowSize(window, width, height);
  }
}

}  // namespace

void WaitForDesktopInput(SDL_Window* window, uint64_t micros) {
  ShowTicks(MainWindowTicks());
  // Whole milliseconds, rounded up, so a wait never ends before its deadline.
  const bool lastNap = micros <= kNapMicros;
  const auto ms = static_cast<unsigned>((std::min(micros, kNapMicros) + 999) / 1000);
  Nap(ms, lastNap && g_frameInFlight);
  if (lastNap) g_frameInFlight = false;
  FollowPage(window);
}

// SDL's own delay would hold the page: the browser is left to run meanwhile. Input that arrives
// waits in SDL's queue for the loop, as on the desktop.
void SleepThrough(uint32_t ms) {
  ShowTicks(MainWindowTicks());
  emscripten_sleep(ms);
}

void FrameSwapped() {
  g_frameInFlight = true;
  AskForAnimationFrame(kFrameWaitMs);
}

}  // namespace plat
