// Platform-internal: what the SDL-facing parts need to know of the message loop.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace plat {

bool HasEventSource();

// True while a modal window other than the main window (a dialog, a message box) takes the keys.
bool DialogHasKeys();

// SDL window ids of our windows, so that desktop events find the window they belong to.
void AssociateSdlWindow(uint32_t sdlWindowId, WindowId window);
void ForgetSdlWindow(uint32_t sdlWindowId);
WindowId WindowForSdlWindow(uint32_t sdlWindowId);

// Raises `window` and gives it the keyboard focus itself, so that no window manager is needed for
// it (a window that is not shown is left alone).
void ActivateWindow(WindowId window);

// Alt+Enter: switches the GL window with this SDL id between covering the desktop and a normal
// window; false when it is no GL window.
bool ToggleWindowMode(uint32_t sdlWindowId);
// A window manager came or went: the GL window with this SDL id follows the desktop (nothing for
// any other window).
void FollowWindowManager(uint32_t sdlWindowId);

}  // namespace plat
