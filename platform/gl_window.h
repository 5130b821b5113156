// The game's one window: borderless, covering the whole display, with an OpenGL compatibility
// context (double buffer, 24-bit depth, 8-bit stencil) for the legacy 1.1 calls it draws with.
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

  // Opens the window covering the display (or `width` x `height` when both are positive)
  // and sends its first Size message to `owner`. False when no window can be made at all.
  bool Open(WindowId owner, const std::string& title, int width = 0, int height = 0);
  // Creates the rendering context and makes it current. On failure returns false with the
  // Windows-style reason the game reports ("ChoosePixelFormat failed" / "SetPixelFormat failed").
  bool CreateContext(std::string& failure);
  void DestroyContext();
  void Close();

  // Between covering the display (the start) and a decorated, resizable window of
  // kWindowedWidth x kWindowedHeight centred on it (Alt+Enter).
  void ToggleWindowed();
  // A window manager came or went: the window covering the display covers it again the way the
  // desktop now grants it (a windowed window stays as it is until Alt+Enter), and without a
  // manager it takes the keyboard back.
  void FollowDesktop();
  static constexpr int kWindowedWidth = 1024;
  static constexpr int kWindowedHeight = 768;

  int Width() const;  // the client area now, after any resize or Alt+Enter
  int Height() const;

  // GL renders into the window's own buffers, and a renderer fails on buffers beyond the limits it
  // reports (llvmpipe's rasteriser writes outside one of 23,170 x 23,170 pixels). A desktop that
  // ignores the window's stated maximum size (a bare X server) may still make it larger: then the
  // window is sized back. `width` x `height`, a size the window reported, is clamped to the limits.
  void HoldWithinLimits(int& width, int& height);

 private:
  void CoverDisplay();
  void ReadRendererLimits();

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool glCapable_ = false;
  int maxWidth_ = 0;  // the renderer's limits, once a context exists
  int maxHeight_ = 0;
  bool windowed_ = false;
  WindowId owner_ = 0;
};

}  // namespace plat
