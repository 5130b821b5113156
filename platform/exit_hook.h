// What must be done before the program ends when it cannot end the normal way: the display went
// away under it. The game registers the saving of what the player would otherwise lose. The hook
// runs on the thread that met the loss, from inside the window system's library, so it must touch
// no window, GL or message loop: it only writes its files.
#pragma once

#include <functional>

namespace plat {

// Replaces the hook (an empty one clears it) and returns the one it replaced.
std::function<void()> SetExitHook(std::function<void()> hook);
// Platform-internal: runs the hook, once in the process's life.
void RunExitHook();
// Platform-internal: runs the hook and keeps it, for a program that goes on for now but may be
// ended without notice from here on (a browser page that was hidden).
void RunExitHookAndKeep();

}  // namespace plat
