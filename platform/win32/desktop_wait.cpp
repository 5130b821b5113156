// On Windows SDL's window messages arrive in the thread's message queue: the wait is for that.
#include "platform/desktop_wait.h"

#include <windows.h>

#include <algorithm>

namespace plat {

void WaitForDesktopInput(SDL_Window*, uint64_t micros) {
  const DWORD ms = static_cast<DWORD>(std::min<uint64_t>((micros + 999) / 1000, INFINITE - 1));
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}

void SleepThrough(uint32_t ms) { ::Sleep(ms); }

// Frames are swapped as they are drawn: the frame fence (gl_context.cpp) keeps them from queuing.
void FrameSwapped() {}

}  // namespace plat
