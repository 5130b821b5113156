// How every picture of the game becomes a texture: a new texture name, bound, its sampling set,
// and its mipmap chain built from tightly packed rows.
#pragma once

#include <GL/gl.h>

struct TextureSampling {
  bool enable;      // turn GL_TEXTURE_2D on right after binding
  GLint wrap;       // set on S and T; 0 leaves GL's default (GL_REPEAT)
  GLint minFilter;  // magnification is always GL_LINEAR
};

struct TexturePixels {
  GLint components;  // GLU's internal format: 3 for RGB, 2 for luminance and alpha
  GLenum format;
  int width, height;
  const GLubyte* rows;  // null: the texture is made without an image
};

// Makes the texture into `*texture` and leaves it bound. The rows go over tightly packed: the
// scene set-up leaves the unpack alignment at 1. Without a current GL context nothing is uploaded
// (there is nothing to upload to, and GLU would crash).
void MakeTexture(const TextureSampling& sampling, const TexturePixels& pixels, GLuint* texture);
