/*
 * Wraps glEnable, glDisable, glDepthFunc, glBlendFunc, glScissor and glColor so that each forwards
 * to the emulation's own entry point and records the value in one shared TrackedState. SaveState
 * copies those records and queries GL for the alpha test, bound texture, texture environment and
 * client-array switches. RestoreState puts a snapshot back through these wrappers, so the records
 * stay current. Both push calls add full snapshots to one stack, which the pops restore and drop.
 */
#include "platform/web/gl/gl_state.h"

#include <optional>
#include <utility>
#include <vector>

namespace plat::webgl {
namespace {

struct TrackedState {
  // Every capability starts off, as in a new GL context.
  std::map<GLenum, bool> enabled;
  // These start at GL's defaults, so a save made before the game sets them still restores correct
  // values.
  GLenum depthFunc = GL_LESS;
  GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
  std::array<GLfloat, 4> color = {1, 1, 1, 1};
  // Asked of GL once, before the first glScissor: the browser answers that question only after
  // waiting for everything drawn so far, which took most of a frame's time.
  std::optional<std::array<GLint, 4>> scissor;
  std::vector<SavedState> stack;
  std::vector<SavedState> clientStack;
};

// A function-local static is built on its first call, so any wrapper can be called before anything
// else sets it up.
TrackedState& Tracked() {
  static TrackedState state;
  return state;
}

void SetEnabled(GLenum cap, bool on) {
  if (on) {
    emscripten_glEnable(cap);
  } else {
    emscripten_glDisable(cap);
  }
  // The map holds only capabilities switched through these wrappers; RestoreState counts any
  // capability missing from a snapshot as off.
  Tracked().enabled[cap] = on;
}

void SetClientArray(GLenum array, GLboolean on) {
  if (on) {
    glEnableClientState(array);
  } else {
    glDisableClientState(array);
  }
}

}  // namespace

const std::array<GLfloat, 4>& CurrentColor() { return Tracked().color; }

SavedState SaveState() {
  TrackedState& tracked = Tracked();
  if (!tracked.scissor) {
    tracked.scissor.emplace();
    glGetIntegerv(GL_SCISSOR_BOX, tracked.scissor->data());
  }
  SavedState state;
  state.enabled = tracked.enabled;
  state.depthFunc = tracked.depthFunc;
  state.blendSource = tracked.blendSource;
  state.blendDestination = tracked.blendDestination;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &state.alphaFunc);
  glGetFloatv(GL_ALPHA_TEST_REF, &state.alphaRef);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &state.texEnvMode);
  state.scissor = *tracked.scissor;
  state.color = tracked.color;
  glGetBooleanv(GL_VERTEX_ARRAY, &state.vertexArray);
  glGetBooleanv(GL_TEXTURE_COORD_ARRAY, &state.texCoordArray);
  glGetBooleanv(GL_NORMAL_ARRAY, &state.normalArray);
  glGetBooleanv(GL_COLOR_ARRAY, &state.colorArray);
  return state;
}

void RestoreState(const SavedState& state) {
  // The loop walks the live record, not the snapshot, so a capability first enabled after the save
  // is switched back off. For example, GL_BLEND saved off and then enabled yields one glDisable. A
  // capability whose value is unchanged causes no GL call.
  for (const auto& [cap, on] : Tracked().enabled) {
    const auto saved = state.enabled.find(cap);
    const bool wanted = saved != state.enabled.end() && saved->second;
    if (on != wanted) SetEnabled(cap, wanted);
  }
  // GL already matches the snapshot after the loop, so the record can simply become it.
  Tracked().enabled = state.enabled;
  glDepthFunc(state.depthFunc);
  glBlendFunc(state.blendSource, state.blendDestination);
  glAlphaFunc(static_cast<GLenum>(state.alphaFunc), state.alphaRef);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(state.texture));
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, state.texEnvMode);
  // The saved box comes from the record, not a fresh query, so restoring never waits on the
  // browser.
  glScissor(state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
  glColor4f(state.color[0], state.color[1], state.color[2], state.color[3]);
  SetClientArray(GL_VERTEX_ARRAY, state.vertexArray);
  SetClientArray(GL_TEXTURE_COORD_ARRAY, state.texCoordArray);
  SetClientArray(GL_NORMAL_ARRAY, state.normalArray);
  SetClientArray(GL_COLOR_ARRAY, state.colorArray);
}

}  // namespace plat::webgl

using plat::webgl::SavedState;
using plat::webgl::Tracked;

extern "C" {

void glEnable(GLenum cap) { plat::webgl::SetEnabled(cap, true); }
void glDisable(GLenum cap) { plat::webgl::SetEnabled(cap, false); }

void glDepthFunc(GLenum func) {
  emscripten_glDepthFunc(func);
  Tracked().depthFunc = func;
}

void glBlendFunc(GLenum sfactor, GLenum dfactor) {
  emscripten_glBlendFunc(sfactor, dfactor);
  Tracked().blendSource = sfactor;
  Tracked().blendDestination = dfactor;
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  emscripten_glScissor(x, y, width, height);
  Tracked().scissor = {x, y, width, height};
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  emscripten_glColor4f(r, g, b, a);
  Tracked().color = {r, g, b, a};
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { glColor4f(r, g, b, 1.0f); }

// The whole of what SavedState holds, whatever the mask: the game saves all or nothing.
void glPushAttrib(GLbitfield) { Tracked().stack.push_back(plat::webgl::SaveState()); }
void glPopAttrib() {
  auto& stack = Tracked().stack;
  // An unmatched pop is ignored rather than reading past the stack.
  if (stack.empty()) return;
  plat::webgl::RestoreState(stack.back());
  stack.pop_back();
}
// The client arrays' switches are part of SavedState too; the arrays themselves the game sets
// anew before each draw.
void glPushClientAttrib(GLbitfield) { glPushAttrib(0); }
void glPopClientAttrib() { glPopAttrib(); }

}  // extern "C"
