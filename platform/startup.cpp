#include "platform/startup.h"

#include <SDL.h>

#include <string>

#include "platform/display_loss.h"
#include "platform/gamepad.h"
#include "platform/gl_library.h"
#include "platform/quit_signal.h"
#include "platform/sdl_event_source.h"
#include "platform/window_registry.h"

namespace plat {
namespace {
bool g_running = false;

// True when SDL_VIDEODRIVER (one name or a comma-separated list) names `driver`, in any case.
bool DriverAskedFor(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  std::string list = std::string(",") + asked + ",";
  for (char& c : list) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
  return list.find(std::string(",") + driver + ",") != std::string::npos;
}

// Drivers that show nothing, which SDL falls back on when there is no display.
bool ShowsNothing(const char* driver) {
  return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}
}  // namespace

bool Startup(std::string& error) {
  if (g_running) return true;
  // SIGTERM, SIGINT and SIGHUP are ours: they end every modal loop, not just the outermost one.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchQuitSignals();
  WatchDisplayLoss();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  // A program nobody can see could not be stopped nor answered: such a driver only on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && ShowsNothing(driver) && !DriverAskedFor(driver)) {
    SDL_Quit();
    error = "cannot open the display (no X11 or Wayland display found)";
    return false;
  }
  HearDesktopMessages();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A click that activates a dialog also presses its button, as on the desktop the game came from.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Dialogs draw in software; SDL would back their windows with a GL texture and so load the GL
  // driver (and its threads) only to copy a few pixels. Straight to the display is enough.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!HasEventSource()) SetEventSource(MakeSdlEventSource());
  StartGamepads();
  g_running = true;
  return true;
}

void Shutdown() {
  if (!g_running) return;
  StopGamepads();
  UnloadGlLibrary();
  SDL_Quit();
  g_running = false;
}

bool IsRunning() { return g_running; }

}  // namespace plat
