// A window that is never shown: it exists only to own the dialogs of a program that has no other
// window (the uninstaller's closing dialog). It leaves every message to the default handling.
#pragma once

#include <string>

#include "platform/messages.h"

namespace plat {

class HiddenWindow : private MessageHandler {
 public:
  HiddenWindow() = default;
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;
  ~HiddenWindow();

  // Needs a running platform (Startup). False, with the reason, when no window can be made.
  bool Create(const std::string& title, std::string& error);
  void Destroy();
  WindowId Id() const { return id_; }

 private:
  void HandleMessage(const Message&) override {}

  void* window_ = nullptr;  // SDL_Window
  WindowId id_ = 0;
};

}  // namespace plat
