#include "world/bmp_texture.h"

#include <GL/glu.h>

#include "platform/dialogs.h"
#include "platform/gl_context.h"
#include "world/bmp_image.h"

bool MakeBmpTexture(const char* fileName, GLint wrapMode, const char* caption, GLuint* texture) {
  CBmpImage image;
  if (!image.LoadBmp(fileName)) {
    plat::MessageBox("Can't load image", caption);
    return false;
  }
  glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glEnable(GL_TEXTURE_2D);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(wrapMode));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(wrapMode));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows go over tightly packed; the scene set-up leaves the unpack alignment at 1. Without a GL
  // context there is nothing to upload to, and GLU would crash.
  if (plat::HasCurrentContext())
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.Width(), image.Height(), GL_RGB, GL_UNSIGNED_BYTE,
                      image.Data());
  return true;
}
