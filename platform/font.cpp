#include "platform/font.h"

#include <GL/gl.h>

#include "platform/cp1252.h"
#include "platform/font_face.h"
#include "platform/gl_context.h"

namespace plat {

bool BuildBitmapFontLists(const char* family, int cellHeight, bool bold, int first, int count,
                          unsigned listBase) {
  if (!HasCurrentContext()) return false;
  FontFace face;
  if (!face.Load(family, bold)) return false;
  face.SetCellHeight(cellHeight);
  GLint alignment;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // glBitmap copies its rows when the list is compiled, with the unpack state of that moment.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  FontFace::Glyph glyph;
  std::vector<GLubyte> bits;
  for (int i = 0; i < count; ++i) {
    int code = first + i;
    glNewList(listBase + i, GL_COMPILE);
    char32_t cp = code < 32 ? 0 : Cp1252ToUnicode(static_cast<unsigned char>(code));
    if (cp != 0 && face.Render(cp, true, glyph)) {
      int rowBytes = (glyph.width + 7) / 8;
      bits.assign(size_t(rowBytes) * glyph.height, 0);
      // glBitmap wants the bottom row first, one bit a pixel, most significant bit leftmost.
      for (int y = 0; y < glyph.height; ++y) {
        GLubyte* row = &bits[size_t(glyph.height - 1 - y) * rowBytes];
        for (int x = 0; x < glyph.width; ++x) {
          if (glyph.coverage[size_t(y) * glyph.width + x]) row[x / 8] |= GLubyte(0x80 >> (x % 8));
        }
      }
      glBitmap(glyph.width, glyph.height, GLfloat(-glyph.left), GLfloat(glyph.height - glyph.top),
               GLfloat(glyph.advance), 0.0f, bits.empty() ? nullptr : bits.data());
    }
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return true;
}

}  // namespace plat
