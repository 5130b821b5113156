/*
 * Keeps a copy of the window's back buffer in a framebuffer object backed by a renderbuffer, and
 * copies it back later. Calls looks up the framebuffer entry points through SDL, and both Take and
 * Put return false when it yields none. Take creates the objects on first use and reallocates
 * storage only when the size changes. It sets held_ only after a successful copy, and Put copies
 * back only while held_ is set.
 */
#include "platform/frame_copy.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

namespace plat {
namespace {

struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

// The framebuffer entry points of the current context, or null when it has none.
const FramebufferCalls* Calls() {
  static FramebufferCalls calls;
  // The lookup runs once, for the first current context met; later calls reuse the same pointers.
  static bool looked = false;
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  if (!looked) {
    looked = true;
    // Without GL_ARB_framebuffer_object every pointer stays null, so `complete` is false on every
    // call.
    if (SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) {
      auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
      calls.genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
      calls.bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
      calls.framebufferRenderbuffer =
          reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
      calls.checkFramebufferStatus =
          reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
      calls.genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
      calls.bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
      calls.renderbufferStorage =
          reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
      calls.blitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(get("glBlitFramebuffer"));
    }
  }
  // If any entry point is missing, null is returned, so callers never reach a null function
  // pointer.
  const bool complete = calls.genFramebuffers && calls.bindFramebuffer &&
                        calls.framebufferRenderbuffer && calls.checkFramebufferStatus &&
                        calls.genRenderbuffers && calls.bindRenderbuffer &&
                        calls.renderbufferStorage && calls.blitFramebuffer;
  return complete ? &calls : nullptr;
}

// Copies between the window (framebuffer 0) and `other`, same size, no filtering; every binding
// it touches is put back as it was.
void Blit(const FramebufferCalls& gl, unsigned from, unsigned to, int width, int height) {
  // The caller's read and draw bindings are saved and restored, so the copy leaves its framebuffer
  // state as it found it.
  GLint read = 0, draw = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // The source and target rectangles are the same size and GL_NEAREST is used, so pixels map one
  // to one; only colour is copied.
  gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

}  // namespace

bool FrameCopy::Take(int width, int height) {
  // Clearing held_ first means a failed Take makes Put return false rather than show an older
  // copy.
  held_ = false;
  const FramebufferCalls* gl = Calls();
  if (!gl || width <= 0 || height <= 0) return false;
  // A framebuffer_ of 0 means the objects were never made; once made, they are kept across size
  // changes.
  if (!framebuffer_) {
    gl->genFramebuffers(1, &framebuffer_);
    gl->genRenderbuffers(1, &renderbuffer_);
  }
  // Storage is reallocated only on a new size: Take(800, 600) twice goes straight to the blit the
  // second time. width_ and height_ change only once the framebuffer is complete, so a failed size
  // is tried again on the next call.
  if (width != width_ || height != height_) {
    GLint bound = 0;
    // The renderbuffer binding is restored as well, so storage allocation does not disturb the
    // caller's binding.
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    gl->bindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    gl->renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    gl->bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl->framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                renderbuffer_);
    const bool complete = gl->checkFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    // An incomplete framebuffer returns with held_ still false and the old size kept.
    if (!complete) return false;
    width_ = width;
    height_ = height;
  }
  // Here width_ and height_ equal the arguments, since any change was stored above.
  Blit(*gl, 0, framebuffer_, width_, height_);
  held_ = true;
  return true;
}

bool FrameCopy::Put() const {
  const FramebufferCalls* gl = Calls();
  // After Forget or a failed Take, held_ is false, and nothing is drawn.
  if (!held_ || !gl) return false;
  Blit(*gl, framebuffer_, 0, width_, height_);
  return true;
}

}  // namespace plat
