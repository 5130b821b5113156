// On X a window manager may destroy the game's window (XDestroyWindow), and the X server may die.
// Xlib's default handlers end the process with code 1 at the first failed request, before the
// game could save anything.
#include "platform/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

#include "platform/application_name.h"
#include "platform/exit_hook.h"

namespace plat {
namespace {

XErrorHandler g_previousErrorHandler = nullptr;

// The X window behind `window`, with its connection; false when it is no X window.
bool XWindowOf(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// A window the desktop destroyed: drawing into it and SDL's own requests on it fail until its
// DestroyNotify arrives and closes it. The keyboard asked for while a window manager that comes or
// goes has the window unmapped (reparenting it) is simply not given. Every other error is handled
// as before.
int OnRequestFailed(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  if (error->error_code == BadMatch && error->request_code == X_SetInputFocus) return 0;
  return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

// Xlib ends the process when this returns, and the connection is dead: nothing here may talk to
// the display, so the hook saves and the process ends without the usual clean-up.
[[noreturn]] int OnConnectionLost(Display*) {
  RunExitHook();
  std::fprintf(stderr, "%s: the connection to the display was lost\n", ApplicationName().c_str());
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace

void WatchDisplayLoss() {
  XSetIOErrorHandler(OnConnectionLost);
  XErrorHandler previous = XSetErrorHandler(OnRequestFailed);
  if (previous != OnRequestFailed) g_previousErrorHandler = previous;
}

// X's own messages come as SDL_SYSWMEVENT, DestroyNotify among them.
void HearDesktopMessages() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool DestroyedByDesktop(const SDL_SysWMmsg& msg, SDL_Window* window) {
  if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != DestroyNotify) return false;
  SDL_SysWMinfo info;
  return XWindowOf(window, info) && info.info.x11.window == msg.msg.x11.event.xdestroywindow.window;
}

// SDL hides a window it believes shown before destroying it, and then waits for its
// UnmapNotify. A window destroyed by someone else may never be seen unmapped (under a window
// manager SDL still takes it for shown), so an UnmapNotify is queued for it: read first, it tells
// SDL the window is hidden; left in the queue, it ends that wait.
void WindowGone(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!XWindowOf(window, info)) return;
  XEvent unmap = {};
  unmap.xunmap.type = UnmapNotify;
  unmap.xunmap.display = info.info.x11.display;
  unmap.xunmap.event = info.info.x11.window;
  unmap.xunmap.window = info.info.x11.window;
  XPutBackEvent(info.info.x11.display, &unmap);
}

// A desktop program is not ended without notice: what changed is saved at its end.
void ExitHookWorkChanged() {}

}  // namespace plat
