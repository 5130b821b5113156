// On Windows the desktop does not go away under a running program, and only the program's own
// thread can destroy its windows: there is nothing to watch.
#include "platform/display_loss.h"
#include "platform/exit_hook.h"

namespace plat {

void WatchDisplayLoss() {}

void HearDesktopMessages() {}

bool DestroyedByDesktop(const SDL_SysWMmsg&, SDL_Window*) { return false; }

void WindowGone(SDL_Window*) {}

// A desktop program is not ended without notice: what changed is saved at its end.
void ExitHookWorkChanged() {}

}  // namespace plat
