// The game's window is the page's canvas, which the page sizes to the browser's window: covering
// the display means following the page (desktop_wait.cpp), never the browser's own full screen,
// which only a key press or click may ask for (the page does, on Alt+Enter).
#include "platform/full_screen.h"

namespace plat {

bool FullScreenOnRequest(SDL_Window*) { return false; }

// Only the page, handling the key press itself, may ask the browser for full screen.
void AskFullScreen(SDL_Window*) {}

// The page lays the canvas out over the browser's window; the window follows it.
void PlaceWindow(SDL_Window*, const SDL_Rect&) {}

bool WindowManagerChanged(const SDL_SysWMmsg&) { return false; }

}  // namespace plat
