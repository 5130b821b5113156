// Platform-internal: how a window comes to cover the whole display on this desktop, and how it
// follows a desktop whose window manager comes or goes while the game runs.
#pragma once

// SDL_SysWMmsg stays incomplete here, as in display_loss.h: its header brings in windows.h.
#include <SDL.h>

namespace plat {

// True when the desktop places windows itself (a Wayland compositor, an X window manager): it moves
// a window that merely lies over the display's bounds off them or below its panels, and only a
// window asking for full screen covers the display. False where a window's own placement covers it
// (an X server with no window manager, Windows, SDL's invisible drivers). Asked again whenever it
// matters, since an X window manager may start or end at any time: from the first question on,
// WindowManagerChanged hears of it.
bool FullScreenOnRequest(SDL_Window* window);

// Asks the desktop for full screen, also of a window manager that starts but has not yet taken
// the window: SDL's request reaches only a manager that already has it.
void AskFullScreen(SDL_Window* window);

// Puts the window's client area at `bounds`. Without a window manager the X server places it
// exactly there: SDL would allow for the frame that a manager which has gone last drew around it.
void PlaceWindow(SDL_Window* window, const SDL_Rect& bounds);

// True when the desktop message `msg` says that an X window manager may have started or ended: the
// root window's _NET_SUPPORTING_WM_CHECK changed, or the manager's window named there was
// destroyed (a killed manager leaves the root's property behind).
bool WindowManagerChanged(const SDL_SysWMmsg& msg);

}  // namespace plat
