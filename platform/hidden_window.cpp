/*
 * Creates a hidden 320 x 200 SDL window, registers this object for a window id and ties the SDL
 * window's id to it; Destroy undoes both before destroying the window, and the destructor calls
 * it.
 */
#include "platform/hidden_window.h"

#include <SDL.h>

#include "platform/startup.h"
#include "platform/window_registry.h"

namespace plat {

HiddenWindow::~HiddenWindow() { Destroy(); }

bool HiddenWindow::Create(const std::string& title, std::string& error) {
  // A second Create keeps the existing window and leaves `error` untouched.
  if (window_) return true;
  if (!IsRunning()) {
    error = "the platform is not running";
    return false;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 320, 200, SDL_WINDOW_HIDDEN);
  if (!window) {
    error = std::string("cannot create a window: ") + SDL_GetError();
    return false;
  }
  window_ = window;
  id_ = RegisterWindow(this);
  AssociateSdlWindow(SDL_GetWindowID(window), id_);
  return true;
}

void HiddenWindow::Destroy() {
  if (!window_) return;
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  ForgetSdlWindow(SDL_GetWindowID(window));
  UnregisterWindow(id_);
  SDL_DestroyWindow(window);
  window_ = nullptr;
  id_ = 0;
}

}  // namespace plat
