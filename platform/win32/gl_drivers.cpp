#include "platform/gl_drivers.h"

#include <SDL.h>

namespace plat {

// The compatibility profile keeps the fixed-function pipeline.
void AskForLegacyContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// opengl32.dll and the driver it loads stay mapped until the process ends: nothing to do.
void KeepGlDriversLoaded() {}

}  // namespace plat
