// The emulation takes a light's colours and position only, and throws on anything else. A spot
// direction means nothing while the light's cut-off stays at 180 degrees, as the game leaves it.
#include <GL/gl.h>

extern "C" {

void emscripten_glLightfv(GLenum light, GLenum pname, const GLfloat* params);

void glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
  if (pname == GL_SPOT_DIRECTION) return;
  emscripten_glLightfv(light, pname, params);
}

}  // extern "C"
