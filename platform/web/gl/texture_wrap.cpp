// WebGL knows no GL_CLAMP, which samples a border the game never sets: edge clamping stands in.
#include <GL/gl.h>

#include "platform/web/gl/gl_state.h"

namespace {

GLint WebWrap(GLenum pname, GLint param) {
  const bool wrap = pname == GL_TEXTURE_WRAP_S || pname == GL_TEXTURE_WRAP_T;
  return wrap && param == GL_CLAMP ? GL_CLAMP_TO_EDGE : param;
}

}  // namespace

extern "C" {

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
  emscripten_glTexParameteri(target, pname, WebWrap(pname, param));
}

void glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
  emscripten_glTexParameteri(target, pname, WebWrap(pname, static_cast<GLint>(param)));
}

}  // extern "C"
