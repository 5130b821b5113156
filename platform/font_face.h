// Platform-internal: a FreeType face of the system's font for a family, and text rendered with it.
#pragma once

#include <string>
#include <vector>

namespace plat {

class FontFace {
 public:
  // Loads the best face the system offers for `family` at the given weight. False when none loads.
  bool Load(const std::string& family, bool bold);
  ~FontFace();

  // Scales the face so that its cell (ascent plus descent) is `cellHeight` pixels.
  void SetCellHeight(int cellHeight);
  // Scales the face to an em size in pixels.
  void SetPixelSize(int pixels);
  int Ascent() const;
  int LineHeight() const;

  struct Glyph {
    int width = 0, height = 0;  // bitmap size
    int left = 0, top = 0;      // bitmap origin relative to the pen on the baseline, y up
    int advance = 0;            // pixels
    std::vector<unsigned char> coverage;  // rows top first, one byte a pixel (0 or 255 when mono)
  };
  // The glyph of a Unicode code point; false when the face has none.
  bool Render(char32_t codePoint, bool mono, Glyph& glyph);
  // Width in pixels of Windows-1252 text.
  int TextWidth(const std::string& text);

 private:
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  bool synthesizeBold_ = false;
};

}  // namespace plat
