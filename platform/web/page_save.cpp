// The save the page asks for when it is hidden or left (saved_files.js holds the stored folder
// meanwhile). A hidden page may come back: the game's table is saved as it stands and the game
// goes on. A page left for good with a dialog open ends as a dying desktop does.
#include <emscripten.h>

#include "platform/exit_hook.h"
#include "platform/window_registry.h"

extern "C" EMSCRIPTEN_KEEPALIVE void boomvale_save_for_page(int leaving) {
  if (!plat::DialogHasKeys()) {
    plat::RunExitHookAndKeep();
  } else if (leaving) {
    plat::RunExitHook();
  }
}
