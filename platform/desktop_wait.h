// Platform-internal: the event source's sleep between desktop events.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace plat {

// Sleeps until the desktop has input for the program (or a quit signal arrived), or until `micros`
// have passed. `window` is any window of ours, null when there is none.
void WaitForDesktopInput(SDL_Window* window, uint64_t micros);

}  // namespace plat
