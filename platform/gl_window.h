// The game's one window: borderless, over the whole desktop, with an OpenGL compatibility context
// (double buffer, 24-bit depth, 8-bit stencil) for the legacy 1.1 calls the game draws with.
#pragma once

#include <string>

#include "platform/messages.h"

namespace plat {

// Starts the platform (video, events, timers). False with a reason when there is no display.
bool Startup(std::string& error);
void Shutdown();
bool IsRunning();

class GlWindow {
 public:
  GlWindow() = default;
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  // Opens the window over the desktop's bounds (or `width` x `height` when both are positive)
  // and sends its first Size message to `owner`. False when no window can be made at all.
  bool Open(WindowId owner, const std::string& title, int width = 0, int height = 0);
  // Creates the rendering context and makes it current. On failure returns false with the
  // Windows-style reason the game reports ("ChoosePixelFormat failed" / "SetPixelFormat failed").
  bool CreateContext(std::string& failure);
  void DestroyContext();
  void Close();

  // Between covering the desktop (the start) and a decorated, resizable window of
  // kWindowedWidth x kWindowedHeight centred on it (Alt+Enter).
  void ToggleWindowed();
  bool Windowed() const { return windowed_; }
  static constexpr int kWindowedWidth = 1024;
  static constexpr int kWindowedHeight = 768;

  void Present();  // glFlush, then the buffer swap
  int Width() const;  // the client area now, after any resize or Alt+Enter
  int Height() const;
  void* Handle() const { return window_; }

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool glCapable_ = false;
  bool windowed_ = false;
  WindowId owner_ = 0;
};

// The program's name as shown in captions: the executable's file name without extension.
std::string ApplicationName();

}  // namespace plat

namespace plat {
// Presents the frame of whichever window's context is current (glFlush, then the swap); nothing
// happens without a current context.
void PresentCurrentContext();
// True when a GL context is current. Plain GL calls do nothing without one, but GLU and the glGet
// calls read state that is then missing (GLU crashes on the absent version string).
bool HasCurrentContext();
}  // namespace plat
