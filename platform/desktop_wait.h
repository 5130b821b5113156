// Platform-internal: the event source's sleeps, and what they must know of the frames shown.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace plat {

// Sleeps until the desktop has input for the program (or a quit signal arrived), or until `micros`
// have passed. `window` is any window of ours, null when there is none.
void WaitForDesktopInput(SDL_Window* window, uint64_t micros);

// Sleeps `ms` whatever arrives meanwhile: the input waits for the loop to read it after.
void SleepThrough(uint32_t ms);

// A frame was just swapped to the screen: where frames are shown at the system's own pace, the
// waits let it be shown before the next one is drawn.
void FrameSwapped();

}  // namespace plat
