// The game's one window: borderless, over the whole desktop, with an OpenGL compatibility context
// (double buffer, 24-bit depth, 8-bit stencil) for the legacy 1.1 calls the game draws with.
#pragma once

#include <string>

#include "platform/messages.h"

namespace plat {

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
  static constexpr int kWindowedWidth = 1024;
  static constexpr int kWindowedHeight = 768;

  int Width() const;  // the client area now, after any resize or Alt+Enter
  int Height() const;

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool glCapable_ = false;
  bool windowed_ = false;
  WindowId owner_ = 0;
};

}  // namespace plat
