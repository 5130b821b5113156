// The emulation reads indices in client memory as 16-bit ones whatever their type: the game's
// 32-bit indices are narrowed first (its meshes have far fewer than 65,536 vertices).
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "platform/web/gl/gl_state.h"

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  if (type != GL_UNSIGNED_INT || count <= 0) {
    emscripten_glDrawElements(mode, count, type, indices);
    return;
  }
  static std::vector<uint16_t> narrow;
  const auto* wide = static_cast<const uint32_t*>(indices);
  narrow.resize(static_cast<size_t>(count));
  for (GLsizei i = 0; i < count; ++i) {
    if (wide[i] > 0xFFFF) return;  // beyond what WebGL 1 draws from client memory
    narrow[static_cast<size_t>(i)] = static_cast<uint16_t>(wide[i]);
  }
  emscripten_glDrawElements(mode, count, GL_UNSIGNED_SHORT, narrow.data());
}
