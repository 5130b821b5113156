// Platform-internal: the desktop taking the game's display or windows away under it.
#pragma once

// SDL_SysWMmsg stays incomplete here: its header brings in windows.h on Windows, whose key
// macros would clash with the game's own key names wherever this is included.
#include <SDL.h>

namespace plat {

// A display connection that fails (the server died) saves through the exit hook and ends the
// process with code 1; requests on a window the desktop destroyed fail quietly until its
// destruction is handled as a close. Called before the video system starts, whose own handlers
// then stack above these and hand them back when it ends.
void WatchDisplayLoss();
// Once the video system runs: the desktop's own messages reach the event source.
void HearDesktopMessages();
// True when the desktop message `msg` says that `window` was destroyed by someone else.
bool DestroyedByDesktop(const SDL_SysWMmsg& msg, SDL_Window* window);
// Called for a window the desktop destroyed, before SDL may hide or destroy it: SDL then waits
// for the window's unmapping, which must not be a wait for ever.
void WindowGone(SDL_Window* window);

}  // namespace plat
