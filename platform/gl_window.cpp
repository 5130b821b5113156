#include "platform/gl_window.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/gamepad.h"
#include "platform/gl_drivers.h"
#include "platform/program_icon.h"
#include "platform/quit_signal.h"
#include "platform/sdl_event_source.h"
#include "platform/window_registry.h"

namespace plat {
namespace {
bool g_running = false;
bool g_glLoaded = false;
constexpr char kGlWindowData[] = "plat.GlWindow";

SDL_Rect DesktopBounds() {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = {0, 0, 1024, 768};
  return bounds;
}

// A software renderer rasterises on threads of its own while the next frame is set up. When it
// falls behind the tick, frames would queue up in it, each holding its memory and adding to the
// delay before it shows; waiting for the frame before the last one keeps at most two in flight.
struct FrameFence {
  PFNGLFENCESYNCPROC fenceSync = nullptr;
  PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
  PFNGLDELETESYNCPROC deleteSync = nullptr;
  GLsync last = nullptr;

  void Load() {
    if (fenceSync || !SDL_GL_ExtensionSupported("GL_ARB_sync")) return;
    fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    clientWaitSync =
        reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    if (!clientWaitSync || !deleteSync) fenceSync = nullptr;
  }
  // After a frame's swap: waits for the frame before it, then marks this one.
  void Mark() {
    Load();
    if (!fenceSync) return;
    Forget();
    last = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  void Forget() {
    if (!last) return;
    clientWaitSync(last, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    deleteSync(last);
    last = nullptr;
  }
} g_frameFence;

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
  // SIGTERM and SIGINT are ours: they end every modal loop, not just the outermost one.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchQuitSignals();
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
  if (g_glLoaded) SDL_GL_UnloadLibrary();
  g_glLoaded = false;
  SDL_Quit();
  g_running = false;
}

bool IsRunning() { return g_running; }

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(WindowId owner, const std::string& title, int width, int height) {
  if (!g_running) return false;
  owner_ = owner;
  // The GL library is loaded with the first GL window, so a program that only shows dialogs never
  // loads it, and stays loaded until Shutdown: Mesa's driver leaves memory behind each time it is
  // unloaded. Without GL the window falls back on its own.
  if (!g_glLoaded) g_glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  SDL_Rect bounds = width > 0 && height > 0 ? SDL_Rect{0, 0, width, height} : DesktopBounds();
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                        flags | SDL_WINDOW_OPENGL);
  glCapable_ = window != nullptr;
  // Without a matching GL visual the window still opens, so the game can run without a picture.
  if (!window) window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, flags);
  if (!window) return false;
  window_ = window;
  windowed_ = false;
  SDL_SetWindowData(window, kGlWindowData, this);
  SetProgramIcon(window);
  AssociateSdlWindow(SDL_GetWindowID(window), owner);
  ActivateWindow(owner);
  Message size;
  size.kind = MsgKind::Size;
  size.window = owner;
  SDL_GetWindowSize(window, &size.width, &size.height);
  Dispatch(size);
  return true;
}

bool GlWindow::CreateContext(std::string& failure) {
  if (!window_ || !glCapable_) {
    failure = "ChoosePixelFormat failed";
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
  if (!context) {
    failure = "SetPixelFormat failed";
    return false;
  }
  context_ = context;
  KeepGlDriversLoaded();
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context);
  // Presents wait for nothing: the game's pace is the 40 ms timer, not the display.
  SDL_GL_SetSwapInterval(0);
  return true;
}

void GlWindow::DestroyContext() {
  if (!context_) return;
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
  g_frameFence.Forget();  // the fence belongs to this context
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
}

void GlWindow::Close() {
  DestroyContext();
  if (!window_) return;
  ForgetSdlWindow(SDL_GetWindowID(static_cast<SDL_Window*>(window_)));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  window_ = nullptr;
}

int GlWindow::Width() const {
  int width = 0;
  if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, nullptr);
  return width;
}

int GlWindow::Height() const {
  int height = 0;
  if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), nullptr, &height);
  return height;
}

// The same window either way, so the GL context and its textures stay; the size change reaches
// the owner as any other resize does.
void GlWindow::ToggleWindowed() {
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  windowed_ = !windowed_;
  SDL_Rect desktop = DesktopBounds();
  SDL_Rect bounds = desktop;
  if (windowed_) {
    bounds.w = std::min(kWindowedWidth, desktop.w);
    bounds.h = std::min(kWindowedHeight, desktop.h);
    bounds.x = desktop.x + (desktop.w - bounds.w) / 2;
    bounds.y = desktop.y + (desktop.h - bounds.h) / 2;
  } else {
    SDL_RestoreWindow(window);  // a maximised window keeps its size otherwise
  }
  SDL_SetWindowBordered(window, windowed_ ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window, windowed_ ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
}

bool ToggleWindowMode(uint32_t sdlWindowId) {
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  auto* glWindow = window ? static_cast<GlWindow*>(SDL_GetWindowData(window, kGlWindowData)) : nullptr;
  if (!glWindow) return false;
  glWindow->ToggleWindowed();
  return true;
}

bool HasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

void PresentCurrentContext() {
  if (!HasCurrentContext()) return;
  glFlush();
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_SwapWindow(window);
  g_frameFence.Mark();
}

}  // namespace plat
