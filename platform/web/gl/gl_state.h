// The part of the fixed-function state the browser's GL emulation does not report back, kept by
// our own entry points in front of its own ones, and the save and restore of what the game's
// drawing changes.
#pragma once

#include <GL/gl.h>

#include <array>
#include <map>

// The emulation's own entry points, under the names it also answers to.
extern "C" {
void emscripten_glEnable(GLenum cap);
void emscripten_glDisable(GLenum cap);
void emscripten_glDepthFunc(GLenum func);
void emscripten_glBlendFunc(GLenum sfactor, GLenum dfactor);
void emscripten_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void emscripten_glTexParameteri(GLenum target, GLenum pname, GLint param);
void emscripten_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
}

namespace plat::webgl {

// The current colour, as glColor last set it.
const std::array<GLfloat, 4>& CurrentColor();

// What glPushAttrib and glPushClientAttrib keep: the capabilities the game switches, the depth,
// blending, alpha and texture settings, the scissor box, the current colour and the enabled
// client arrays.
struct SavedState {
  std::map<GLenum, bool> enabled;
  GLenum depthFunc;
  GLenum blendSource, blendDestination;
  GLint alphaFunc;
  GLfloat alphaRef;
  GLint texture;
  GLint texEnvMode;
  std::array<GLint, 4> scissor;
  std::array<GLfloat, 4> color;
  GLboolean vertexArray, texCoordArray, normalArray, colorArray;
};
SavedState SaveState();
void RestoreState(const SavedState& state);

}  // namespace plat::webgl
