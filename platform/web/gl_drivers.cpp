#include "platform/gl_drivers.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// Desktop GL ignores the calls made while no context is current (the game sets up its view as the
// window opens, before its context exists); the emulation would fail on them. Until the window's
// context is made they go to a context of a canvas nobody sees, set up as the emulation sets up
// a context of its own.
EM_JS(void, MakeStandInContext, (), {
  if (GL.currentContext) return;
  GL.makeContextCurrent(GL.createContext(document.createElement('canvas'), {majorVersion: 1}));
  Module.useWebGL = true;
  Browser.moduleContextCreatedCallbacks.forEach(function(made) { made(); });
});

}  // namespace

namespace plat {

// WebGL 1, which browsers offer as OpenGL ES 2: Emscripten's emulation draws the fixed-function
// calls with it (platform/web/gl completes what it lacks).
// SDL would also hand the page back to the browser at every buffer swap, which shows the frame
// and clears the buffer it was drawn in: the game's own waits between its ticks do that already,
// and a frame read back after its swap (the tests' pictures) must still be there.
void AskForLegacyContext() {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  MakeStandInContext();
}

// WebGL belongs to the browser: there is no driver library to keep.
void KeepGlDriversLoaded() {}

}  // namespace plat
