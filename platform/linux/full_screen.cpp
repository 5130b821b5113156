// A Wayland compositor always places windows itself. On X a window manager announces itself as
// EWMH asks: the root window's _NET_SUPPORTING_WM_CHECK names a window of the manager's that names
// itself in the same property. A manager that has gone leaves the root's property behind, pointing
// at a window that no longer exists, so both ends are read; and both ends are watched, so that the
// game hears of a manager that starts (the property changes) or ends (its window is destroyed).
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
Atom g_checkAtom = None;         // _NET_SUPPORTING_WM_CHECK, once asked for
Window g_watchedManager = None;  // the manager's own window, once seen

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

// Adds `mask` to what this connection hears of `window`; false when the window is gone.
bool Hear(Display* display, Window window, long mask) {
  g_badWindow = false;
  auto previous = XSetErrorHandler(NoteXError);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes)) {
    XSelectInput(display, window, attributes.your_event_mask | mask);
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  return !g_badWindow;
}

bool WindowManagerRuns(Display* display) {
  if (g_checkAtom == None) g_checkAtom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom check = g_checkAtom;
  Hear(display, DefaultRootWindow(display), PropertyChangeMask);
  const Window manager = CheckedWindow(display, DefaultRootWindow(display), check);
  // The manager names itself just after the root names it: its property is heard too.
  if (manager != g_watchedManager && manager != None &&
      Hear(display, manager, StructureNotifyMask | PropertyChangeMask)) {
    g_watchedManager = manager;
  }
  return manager != None && CheckedWindow(display, manager, check) == manager;
}

// The X connection and window of `window`; false for any other kind of window.
bool X11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// The window's _NET_WM_STATE holds full screen: a manager that takes the window reads it there.
void StateFullScreen(Display* display, Window window) {
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool stated = false;
  if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &left, &data) == Success && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) stated |= atoms[i] == fullScreen;
  }
  if (data) XFree(data);
  if (stated) return;
  const unsigned long value = fullScreen;
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&value), 1);
  XFlush(display);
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

void AskFullScreen(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = None;
  if (X11Window(window, display, xwindow)) StateFullScreen(display, xwindow);
#endif
}

void PlaceWindow(SDL_Window* window, const SDL_Rect& bounds) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = None;
  if (X11Window(window, display, xwindow) && !WindowManagerRuns(display)) {
    XMoveResizeWindow(display, xwindow, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XFlush(display);
    return;
  }
#endif
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
}

bool WindowManagerChanged(const SDL_SysWMmsg& msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (msg.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = msg.msg.x11.event;
  if (event.type == DestroyNotify) {
    return event.xdestroywindow.window == g_watchedManager && g_watchedManager != None;
  }
  return event.type == PropertyNotify && event.xproperty.atom == g_checkAtom &&
         g_checkAtom != None;
#else
  (void)msg;
  return false;
#endif
}

}  // namespace plat
