// On Windows a borderless window over the display's bounds covers it, taskbar included.
#include "platform/full_screen.h"

namespace plat {

bool FullScreenOnRequest(SDL_Window*) { return false; }

}  // namespace plat
