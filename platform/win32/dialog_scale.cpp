// Windows draws the windows of a program that declares itself DPI-aware (as the manifest does, so
// that the game covers the screen in real pixels) unscaled: the dialogs scale themselves to the
// display's DPI, 96 being 100 %.
#include "platform/dialog_scale.h"

#include <SDL.h>

namespace plat {

float DialogScale() {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return 1.0f;
  return dpi / 96.0f;
}

}  // namespace plat
