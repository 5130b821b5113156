#include "platform/services.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace plat {

std::string GetCurrentFolder() {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

int ShowCursor(bool show) {
  static int count = 0;
  count += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return count;
}

}  // namespace plat
