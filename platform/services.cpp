/*
 * Keeps one process-wide cursor count, applied to SDL only once video is initialised.
 */
#include "platform/services.h"

#include <SDL.h>

namespace plat {

int ShowCursor(bool show) {
  static int count = 0;
  count += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return count;
}

}  // namespace plat
