#include "platform/gl_context.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include "platform/desktop_wait.h"
#include "platform/gl_library.h"

namespace plat {
namespace {
bool g_glLoaded = false;

// A software renderer rasterises on threads of its own while the next frame is set up. When it
// falls behind the tick, frames would queue up in it, each holding its memory and adding to the
// delay before it shows; waiting for the frame before the last one keeps at most two in flight.
struct FrameFence {
  PFNGLFENCESYNCPROC fenceSync = nullptr;
  PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
  PFNGLDELETESYNCPROC deleteSync = nullptr;
  GLsync last = nullptr;

  void Load() {
    if (fenceSync || !SDL_GL_ExtensionSupported("GL_ARB_sync")) return;
    fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    clientWaitSync =
        reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    if (!clientWaitSync || !deleteSync) fenceSync = nullptr;
  }
  // After a frame's swap: waits for the frame before it, then marks this one.
  void Mark() {
    Load();
    if (!fenceSync) return;
    WaitForLastFrame();
    last = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  // Blocks until the frame marked last is drawn, then drops its fence.
  void WaitForLastFrame() {
    if (!last) return;
    clientWaitSync(last, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    deleteSync(last);
    last = nullptr;
  }
} g_frameFence;
}  // namespace

bool LoadGlLibrary() {
  if (!g_glLoaded) g_glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  return g_glLoaded;
}

void UnloadGlLibrary() {
  if (g_glLoaded) SDL_GL_UnloadLibrary();
  g_glLoaded = false;
}

void WaitForLastFrame() { g_frameFence.WaitForLastFrame(); }

bool HasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

void PresentCurrentContext() {
  if (!HasCurrentContext()) return;
  glFlush();
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_SwapWindow(window);
  g_frameFence.Mark();
  FrameSwapped();
}

}  // namespace plat
