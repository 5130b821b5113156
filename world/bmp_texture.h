// A BMP picture from the working folder as a mipmapped RGB texture.
#pragma once

#include <GL/gl.h>

// Loads `fileName` and makes a texture of it with `wrapMode` on S and T, left bound and enabled.
// A picture that can't be read is reported in a "Can't load image" box captioned `caption`;
// then false is returned and no texture name is made.
bool MakeBmpTexture(const char* fileName, GLint wrapMode, const char* caption, GLuint* texture);
