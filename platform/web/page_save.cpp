// The saves the page asks for (saved_files.js holds the newest stored copy meanwhile): when it is
// hidden or left, and soon after the game changed what it saves, since a browser may discard a
// page or lose it with a crash without telling it. A hidden page may come back: the game saves as
// it stands and goes on, dialogs open or not. A page left for good ends as a dying desktop does.
#include <emscripten.h>

#include "platform/exit_hook.h"

namespace plat {

EM_JS(void, SaveSoon, (), { Module.boomvaleStore.saveSoon(); });

void ExitHookWorkChanged() { SaveSoon(); }

}  // namespace plat

extern "C" EMSCRIPTEN_KEEPALIVE void boomvale_save_for_page(int leaving) {
  if (leaving) {
    plat::RunExitHook();
  } else {
    plat::RunExitHookAndKeep();
  }
}
