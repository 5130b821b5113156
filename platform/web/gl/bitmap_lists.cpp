// Display lists as far as the game uses them: each list holds one glBitmap, a glyph of the
// bitmap font, and glCallLists draws a run of them from the raster position on. A glyph becomes a
// small texture, drawn as a quad in window pixels where glBitmap would set its pixels.
#include <GL/gl.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/web/gl/gl_state.h"

namespace {

struct Glyph {
  GLuint texture = 0;  // none for a glyph without pixels (a space)
  GLsizei width = 0, height = 0;
  GLfloat xorig = 0, yorig = 0, xmove = 0, ymove = 0;
};

struct RasterPos {
  GLfloat x = 0, y = 0;  // window coordinates
  bool valid = true;
  std::array<GLfloat, 4> color = {1, 1, 1, 1};
};

std::map<GLuint, Glyph> g_lists;
GLuint g_compiling = 0;  // the list being made; 0 outside glNewList
GLuint g_listBase = 0;
RasterPos g_raster;

// The glyph's rows, laid out as the unpack alignment `alignment` says, as a white texture: a set
// bit opaque, the rest clear. White, so that modulating takes the raster colour: WebGL samples a
// plain alpha texture as black.
GLuint GlyphTexture(GLsizei width, GLsizei height, const GLubyte* bits, GLint alignment) {
  const int rowBytes = ((width + 7) / 8 + alignment - 1) / alignment * alignment;
  std::vector<GLubyte> texels(2 * size_t(width) * height, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool set = bits[size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8));
      texels[2 * (size_t(y) * width + x) + 1] = set ? 255 : 0;
    }
  }
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, texels.data());
  emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return texture;
}

// Column-major 4x4 times (x, y, z, w).
void Transform(const GLfloat (&m)[16], const GLfloat (&in)[4], GLfloat (&out)[4]) {
  for (int row = 0; row < 4; ++row) {
    out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
  }
}

// Draws the glyphs of `codes` from the raster position on, advancing it as glBitmap does.
template <typename Code>
void DrawRun(GLsizei n, const Code* codes) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const plat::webgl::SavedState saved = plat::webgl::SaveState();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE}) glDisable(cap);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  const auto& color = g_raster.color;
  glColor4f(color[0], color[1], color[2], color[3]);
  for (GLsizei i = 0; i < n; ++i) {
    const auto found = g_lists.find(g_listBase + static_cast<GLuint>(codes[i]));
    if (found == g_lists.end()) continue;
    const Glyph& glyph = found->second;
    if (glyph.texture != 0) {
      // Where glBitmap puts the bitmap's lower left pixel.
      const GLfloat x = std::floor(g_raster.x + 0.0001f - glyph.xorig);
      const GLfloat y = std::floor(g_raster.y + 0.0001f - glyph.yorig);
      const GLfloat w = GLfloat(glyph.width), h = GLfloat(glyph.height);
      glBindTexture(GL_TEXTURE_2D, glyph.texture);
      glBegin(GL_QUADS);
      glTexCoord2f(0, 0);
      glVertex2f(x, y);
      glTexCoord2f(1, 0);
      glVertex2f(x + w, y);
      glTexCoord2f(1, 1);
      glVertex2f(x + w, y + h);
      glTexCoord2f(0, 1);
      glVertex2f(x, y + h);
      glEnd();
    }
    g_raster.x += glyph.xmove;
    g_raster.y += glyph.ymove;
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  plat::webgl::RestoreState(saved);
}

}  // namespace

extern "C" {

void glNewList(GLuint list, GLenum) {
  g_compiling = list;
  const auto old = g_lists.find(list);
  if (old != g_lists.end()) {
    glDeleteTextures(1, &old->second.texture);
    g_lists.erase(old);
  }
  g_lists[list] = Glyph();
}

void glEndList() { g_compiling = 0; }

void glListBase(GLuint base) { g_listBase = base; }

// Outside a list the bitmap is not drawn: the game only ever makes lists of them.
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap) {
  if (g_compiling == 0) return;
  Glyph& glyph = g_lists[g_compiling];
  glyph = {0, width, height, xorig, yorig, xmove, ymove};
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  if (width > 0 && height > 0 && bitmap) {
    glyph.texture = GlyphTexture(width, height, bitmap, alignment);
  }
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
  if (!g_raster.valid || n <= 0) return;
  if (type == GL_UNSIGNED_BYTE) DrawRun(n, static_cast<const GLubyte*>(lists));
  if (type == GL_UNSIGNED_INT) DrawRun(n, static_cast<const GLuint*>(lists));
}

// The point through the current matrices and the viewport, latching the current colour. A point
// outside the view volume leaves the raster position invalid: nothing draws from it.
void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) {
  GLfloat modelview[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  GLfloat eye[4], clip[4];
  Transform(modelview, {x, y, z, 1}, eye);
  Transform(projection, eye, clip);
  const GLfloat w = clip[3];
  g_raster.valid = w > 0 && std::fabs(clip[0]) <= w && std::fabs(clip[1]) <= w &&
                   std::fabs(clip[2]) <= w;
  if (!g_raster.valid) return;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  g_raster.x = viewport[0] + (clip[0] / w + 1) * viewport[2] / 2;
  g_raster.y = viewport[1] + (clip[1] / w + 1) * viewport[3] / 2;
  g_raster.color = plat::webgl::CurrentColor();
}

void glRasterPos2f(GLfloat x, GLfloat y) { glRasterPos3f(x, y, 0); }

}  // extern "C"
