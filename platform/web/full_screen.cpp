// The game's window is the page's canvas, which the page sizes to the browser's window: covering
// the display means following the page (desktop_wait.cpp), never the browser's own full screen,
// which only a key press or click may ask for (the page does, on Alt+Enter).
#include "platform/full_screen.h"

namespace plat {

bool FullScreenOnRequest(SDL_Window*) { return false; }

}  // namespace plat
