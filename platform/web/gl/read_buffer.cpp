// WebGL 1 reads back the one buffer it draws into, the desktop's back buffer; the emulation throws
// on any choice of buffer to read.
#include <GL/gl.h>

extern "C" void glReadBuffer(GLenum) {}
