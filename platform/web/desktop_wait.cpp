// In the browser the program runs on the page's own thread: a wait hands it back to the browser
// (emscripten_sleep, through Asyncify), which delivers input and shows the frames meanwhile. The
// naps are short, as no input wakes a nap early. Back from one, the game's window takes the size
// the page gives its canvas, the way a desktop window changes size under the program: in device
// pixels, so that the picture is sharp on a phone's or a high-density screen, but at most two of
// them a CSS pixel (a phone at three would draw 9 times the pixels for little to see).
#include "platform/desktop_wait.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr uint64_t kNapMicros = 10000;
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
  // Whole milliseconds, rounded up, so a wait never ends before its deadline.
  emscripten_sleep(static_cast<unsigned>((std::min(micros, kNapMicros) + 999) / 1000));
  FollowPage(window);
}

}  // namespace plat
