// On Linux the wait is on the X connection's socket and the signal pipe. SDL's own wait is not
// used: while it waits it names a window for other threads to wake it through, and a wake-up sent
// to a window destroyed meanwhile fails the display connection at shutdown (BadWindow, exit code 1).
#include "platform/desktop_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>

#include "platform/quit_signal.h"

namespace plat {
namespace {

constexpr uint64_t kNapMicros = 5000;

// The X connection's socket; -1 without one.
int DisplayFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace

// Without a display socket to watch (no X11 window yet, other video drivers) it naps briefly.
void WaitForDesktopInput(SDL_Window* window, uint64_t micros) {
  pollfd fds[2];
  nfds_t count = 0;
  if (QuitSignalFd() >= 0) fds[count++] = {QuitSignalFd(), POLLIN, 0};
  const int display = DisplayFd(window);
  if (display >= 0) {
    fds[count++] = {display, POLLIN, 0};
  } else {
    micros = std::min<uint64_t>(micros, kNapMicros);
  }
  // Whole milliseconds, rounded up, so a wait never ends before its deadline.
  poll(fds, count, static_cast<int>(std::min<uint64_t>((micros + 999) / 1000, INT32_MAX)));
}

void SleepThrough(uint32_t ms) { SDL_Delay(ms); }

// Frames are swapped as they are drawn: the frame fence (gl_context.cpp) keeps them from queuing.
void FrameSwapped() {}

}  // namespace plat
