// In the browser the page is the display: it does not go away under a running program, and
// nothing but the program closes its canvas. There is nothing to watch.
#include "platform/display_loss.h"

namespace plat {

void WatchDisplayLoss() {}

void HearDesktopMessages() {}

bool DestroyedByDesktop(const SDL_SysWMmsg&, SDL_Window*) { return false; }

void WindowGone(SDL_Window*) {}

}  // namespace plat
