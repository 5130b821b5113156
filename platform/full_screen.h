// Platform-internal: how a window comes to cover the whole display on this desktop.
#pragma once

struct SDL_Window;

namespace plat {

// True when the desktop places windows itself (a Wayland compositor, an X window manager): it moves
// a window that merely lies over the display's bounds off them or below its panels, and only a
// window asking for full screen covers the display. False where a window's own placement covers it
// (an X server with no window manager, Windows, SDL's invisible drivers).
bool FullScreenOnRequest(SDL_Window* window);

}  // namespace plat
