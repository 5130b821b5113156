#include "platform/gl_drivers.h"

#include <SDL.h>

namespace plat {

// WebGL 1, which browsers offer as OpenGL ES 2: Emscripten's emulation draws the fixed-function
// calls with it (platform/web/gl completes what it lacks).
void AskForLegacyContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// WebGL belongs to the browser: there is no driver library to keep.
void KeepGlDriversLoaded() {}

}  // namespace plat
