// A Wayland compositor always places windows itself. On X a window manager announces itself as
// EWMH asks: the root window's _NET_SUPPORTING_WM_CHECK names a window of the manager's that names
// itself in the same property. A manager that has gone leaves the root's property behind, pointing
// at a window that no longer exists, so both ends are read.
#include "platform/full_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace plat {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool g_badWindow = false;

// SDL's own handler ends the program on any error; a missing window is an answer here.
int NoteXError(Display*, XErrorEvent*) {
  g_badWindow = true;
  return 0;
}

// The window named by `window`'s property `check`, or None.
Window CheckedWindow(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  g_badWindow = false;
  auto previous = XSetErrorHandler(NoteXError);
  const int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &data);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (status == Success && !g_badWindow && type == XA_WINDOW && format == 32 && count == 1) {
    named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return named;
}

bool WindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window manager = CheckedWindow(display, DefaultRootWindow(display), check);
  return manager != None && CheckedWindow(display, manager, check) == manager;
}
#endif

}  // namespace

bool FullScreenOnRequest(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return false;
  switch (info.subsystem) {
    case SDL_SYSWM_WAYLAND: return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11: return WindowManagerRuns(info.info.x11.display);
#endif
    default: return false;
  }
}

}  // namespace plat
