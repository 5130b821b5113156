/*
 * Creates and binds a texture name, sets its filters and optional wrap, then builds the mipmap
 * chain with GLU from the given rows.
 */
#include "world/texture_upload.h"

#include <GL/glu.h>

#include "platform/gl_context.h"

void MakeTexture(const TextureSampling& sampling, const TexturePixels& pixels, GLuint* texture) {
  glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  if (sampling.enable) glEnable(GL_TEXTURE_2D);
  if (sampling.wrap != 0) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(sampling.wrap));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(sampling.wrap));
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Null rows or no current context leave the texture named, bound and configured, but without an
  // image.
  if (pixels.rows && plat::HasCurrentContext())
    gluBuild2DMipmaps(GL_TEXTURE_2D, pixels.components, pixels.width, pixels.height, pixels.format,
                      GL_UNSIGNED_BYTE, pixels.rows);
}
