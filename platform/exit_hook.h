// What must be done before the program ends when it cannot end the normal way: the display went
// away under it, or a browser page was hidden or left. The game registers the saving of what the
// player would otherwise lose. On a desktop the hook runs on the thread that met the loss, from
// inside the window system's library, so it must touch no window, GL or message loop: it only
// writes its files.
#pragma once

#include <functional>

namespace plat {

// `ending` is true when the program ends right after the hook; false when it goes on for now but
// may be ended without notice from here on (a hidden page): what the hook saves then must leave
// the program able to go on as if nothing had been saved.
using ExitHook = std::function<void(bool ending)>;

// Replaces the hook (an empty one clears it) and returns the one it replaced.
ExitHook SetExitHook(ExitHook hook);
// What the hook saves has changed. Where the program may be ended at any moment without notice
// (a browser page, which the browser may discard or lose with a crash), the hook runs soon after,
// as for a hidden page; a desktop program keeps the change until it ends.
void ExitHookWorkChanged();
// Platform-internal: runs the hook for the program's end, once in the process's life.
void RunExitHook();
// Platform-internal: runs the hook and keeps it, for a program that goes on for now.
void RunExitHookAndKeep();

}  // namespace plat
