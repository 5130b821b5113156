#include "platform/gl_window.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/full_screen.h"
#include "platform/gl_drivers.h"
#include "platform/gl_library.h"
#include "platform/program_icon.h"
#include "platform/sdl_event_source.h"
#include "platform/startup.h"
#include "platform/window_registry.h"

namespace plat {
namespace {
constexpr char kGlWindowData[] = "plat.GlWindow";
// SDL makes no window wider or taller than this ("Window is too large").
constexpr int kLargestWindow = 16384;

SDL_Rect DesktopBounds() {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = {0, 0, 1024, 768};
  return bounds;
}

// The part of the desktop one window can cover: all of it, but for a screen wider or taller than
// any window may be, where the window starts at its top left corner.
SDL_Rect CoverableBounds() {
  SDL_Rect bounds = DesktopBounds();
  bounds.w = std::min(bounds.w, kLargestWindow);
  bounds.h = std::min(bounds.h, kLargestWindow);
  return bounds;
}
}  // namespace

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(WindowId owner, const std::string& title, int width, int height) {
  if (!IsRunning()) return false;
  owner_ = owner;
  // The GL library is loaded with the first GL window, so a program that only shows dialogs never
  // loads it, and stays loaded until Shutdown: Mesa's driver leaves memory behind each time it is
  // unloaded. Without GL the window falls back on its own.
  LoadGlLibrary();
  SDL_Rect bounds = width > 0 && height > 0 ? SDL_Rect{0, 0, width, height} : CoverableBounds();
  SDL_GL_ResetAttributes();
  AskForLegacyContext();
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
  // Made over the display's bounds, it covers the display already where nothing places windows.
  if ((width <= 0 || height <= 0) && FullScreenOnRequest(window)) AskFullScreen(window);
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
  ReadRendererLimits();
  return true;
}

void GlWindow::DestroyContext() {
  if (!context_) return;
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
  WaitForLastFrame();  // the fence belongs to this context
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

// The viewport's limits, and the renderbuffers' where the context has framebuffer objects (the
// query stays unanswered on a plain 1.1 context).
void GlWindow::ReadRendererLimits() {
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  GLint renderbuffer = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetError();  // an unanswered query's error is not the game's to find
  maxWidth_ = renderbuffer > 0 ? std::min(viewport[0], renderbuffer) : viewport[0];
  maxHeight_ = renderbuffer > 0 ? std::min(viewport[1], renderbuffer) : viewport[1];
  if (maxWidth_ <= 0 || maxHeight_ <= 0) return;
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  SDL_SetWindowMaximumSize(window, maxWidth_, maxHeight_);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  HoldWithinLimits(width, height);
}

void GlWindow::HoldWithinLimits(int& width, int& height) {
  if (maxWidth_ <= 0 || maxHeight_ <= 0) return;
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  int actualWidth = 0, actualHeight = 0;
  SDL_GetWindowSize(window, &actualWidth, &actualHeight);
  if (actualWidth > maxWidth_ || actualHeight > maxHeight_) {
    SDL_SetWindowSize(window, std::min(actualWidth, maxWidth_), std::min(actualHeight, maxHeight_));
  }
  width = std::min(width, maxWidth_);
  height = std::min(height, maxHeight_);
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
  if (!windowed_) {
    CoverDisplay();
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  const SDL_Rect desktop = DesktopBounds();
  SDL_Rect bounds;
  bounds.w = std::min(kWindowedWidth, desktop.w);
  bounds.h = std::min(kWindowedHeight, desktop.h);
  bounds.x = desktop.x + (desktop.w - bounds.w) / 2;
  bounds.y = desktop.y + (desktop.h - bounds.h) / 2;
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowResizable(window, SDL_TRUE);
  PlaceWindow(window, bounds);
}

// Where the desktop places windows itself, lying over the display's bounds is not enough: it moves
// the window below its panels or off the top edge. There the window asks for full screen. Asked
// at every Alt+Enter and whenever a window manager comes or goes, so it follows the desktop.
void GlWindow::CoverDisplay() {
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  SDL_RestoreWindow(window);  // a maximised window keeps its size otherwise
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowResizable(window, SDL_FALSE);
  if (FullScreenOnRequest(window)) {
    AskFullScreen(window);
    return;
  }
  // Full screen that a window manager granted ends with the manager.
  SDL_SetWindowFullscreen(window, 0);
  PlaceWindow(window, CoverableBounds());
}

// A manager that ends leaves the keyboard to whichever window the pointer is over, unknown to SDL:
// the game takes it back, as at its start. (One that starts hands it out itself; meanwhile it may
// be reparenting the window, which cannot take the focus then.)
void GlWindow::FollowDesktop() {
  if (!windowed_) CoverDisplay();
  if (!FullScreenOnRequest(static_cast<SDL_Window*>(window_)) && !DialogHasKeys()) {
    ActivateWindow(owner_);
  }
}

namespace {
GlWindow* GlWindowOf(uint32_t sdlWindowId) {
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  return window ? static_cast<GlWindow*>(SDL_GetWindowData(window, kGlWindowData)) : nullptr;
}
}  // namespace

bool ToggleWindowMode(uint32_t sdlWindowId) {
  GlWindow* glWindow = GlWindowOf(sdlWindowId);
  if (!glWindow) return false;
  glWindow->ToggleWindowed();
  return true;
}

void FollowWindowManager(uint32_t sdlWindowId) {
  if (GlWindow* glWindow = GlWindowOf(sdlWindowId)) glWindow->FollowDesktop();
}

}  // namespace plat
