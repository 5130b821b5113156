// On Windows a borderless window over the display's bounds covers it, taskbar included, and the
// desktop's window management never comes or goes.
#include "platform/full_screen.h"

namespace plat {

bool FullScreenOnRequest(SDL_Window*) { return false; }

void AskFullScreen(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PlaceWindow(SDL_Window* window, const SDL_Rect& bounds) {
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
}

bool WindowManagerChanged(const SDL_SysWMmsg&) { return false; }

}  // namespace plat
