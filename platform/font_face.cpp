/*
 * Finds a font file for a family through MatchFontFile and opens it with a FreeType library that
 * each FontFace owns and frees in its destructor. Load must succeed before any other member is
 * called, since they all use the face without checking it. SetCellHeight or SetPixelSize then
 * fixes the size that Render and TextWidth use. Render turns one code point into a top-first
 * coverage bitmap, and TextWidth adds up the rounded advances of Windows-1252 bytes.
 */
#include "platform/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

#include "platform/cp1252.h"
#include "platform/font_match.h"

namespace plat {
namespace {

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

bool FontFace::Load(const std::string& family, bool bold) {
  std::string path = MatchFontFile(family, bold);
  if (path.empty()) return false;
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face;
  // The library is freed here because nothing owns it yet; library_ and face_ are set only on
  // success, so the destructor frees only what Load kept.
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    return false;
  }
  library_ = library;
  face_ = face;
  // Bold is drawn by hand only when bold was asked for and the face's style flags do not already
  // say bold.
  synthesizeBold_ = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  return true;
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void FontFace::SetCellHeight(int cellHeight) {
  FT_Face face = Face(face_);
  // Windows measures a font's cell with the OS/2 table's win metrics, where present.
  double units = face->ascender - face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->usWinAscent + os2->usWinDescent > 0) units = os2->usWinAscent + os2->usWinDescent;
  }
  // For example, cellHeight 16 with units_per_EM 2048 and win ascent plus descent 2400 gives an em
  // of 13.65 pixels, passed as 874 in 26.6 fixed point; at 72 dpi a point is a pixel.
  double em = cellHeight * face->units_per_EM / units;
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
}

void FontFace::SetPixelSize(int pixels) { FT_Set_Pixel_Sizes(Face(face_), 0, pixels); }

// Size metrics are 26.6 fixed point; the shift floors them to whole pixels.
int FontFace::Ascent() const { return static_cast<int>(Face(face_)->size->metrics.ascender >> 6); }

int FontFace::LineHeight() const { return static_cast<int>(Face(face_)->size->metrics.height >> 6); }

bool FontFace::Render(char32_t codePoint, bool mono, Glyph& glyph) {
  FT_Face face = Face(face_);
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  // FT_MulFix gives the em in 26.6 pixels, so a 24-pixel em gives 1536 / 24 = 64, one pixel of
  // emboldening. Only outlines are thickened, but the advance below widens by `strength` for any
  // glyph format.
  FT_Pos strength = synthesizeBold_ ? FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24 : 0;
  if (strength && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, strength);
  if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // Adding 32 before the shift rounds the 26.6 advance to the nearest pixel.
  glyph.advance = static_cast<int>((slot->advance.x + strength + 32) >> 6);
  glyph.coverage.assign(size_t(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      // Mono bitmaps pack eight pixels a byte, most significant bit leftmost; they are spread to 0
      // or 255 so callers read both modes alike.
      unsigned char value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0)
                                : row[x];
      glyph.coverage[size_t(y) * glyph.width + x] = value;
    }
  }
  return true;
}

int FontFace::TextWidth(const std::string& text) {
  int width = 0;
  Glyph glyph;
  for (unsigned char byte : text) {
    // TextWidth measures with antialiased rendering at whatever size was set last; bytes whose
    // glyph is missing add nothing.
    if (Render(Cp1252ToUnicode(byte), false, glyph)) width += glyph.advance;
  }
  return width;
}

}  // namespace plat
