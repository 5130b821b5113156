/*
 * Loads a BMP into a CBmpImage and uploads it as a linear-mipmapped RGB texture, reporting an
 * unreadable file in a message box.
 */
#include "world/bmp_texture.h"

#include "platform/dialogs.h"
#include "world/bmp_image.h"
#include "world/texture_upload.h"

bool MakeBmpTexture(const char* fileName, GLint wrapMode, const char* caption, GLuint* texture) {
  CBmpImage image;
  if (!image.LoadBmp(fileName)) {
    plat::MessageBox("Can't load image", caption);
    return false;
  }
  MakeTexture({true, wrapMode, GL_LINEAR_MIPMAP_LINEAR},
              {3, GL_RGB, image.Width(), image.Height(), image.Data()}, texture);
  return true;
}
