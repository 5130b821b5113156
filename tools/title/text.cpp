/*
 * Text helpers for the title picture. FindFontFile asks fontconfig for the best font file matching
 * a pattern. RenderText draws a string with FreeType into a coverage Mask. Grow and Blur each
 * return a new mask of the same size, thickened or softened. Paint blends a per-pixel colour
 * function into an Image, weighted by a mask's coverage times an opacity.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

// Returns an empty string when there is no match or the match has no file; every fontconfig object
// is destroyed before returning.
std::string FindFontFile(const std::string& pattern) {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  // Both substitution steps fill in the pattern's defaults before matching.
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path is copied out before the match that owns it is destroyed.
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  FcConfigDestroy(config);
  return file;
}

Mask RenderText(const std::string& fontFile, const std::string& text, int pixelHeight, int padding,
                int tracking) {
  FT_Library library;
  // On any FreeType failure the result is an empty 0 × 0 mask.
  if (FT_Init_FreeType(&library)) return Mask(0, 0);
  FT_Face face;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    return Mask(0, 0);
  }
  FT_Set_Pixel_Sizes(face, 0, pixelHeight);
  // Metrics are 26.6 fixed point; shifting by 6 gives whole pixels, so 1920 becomes 30.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descent = static_cast<int>(-face->size->metrics.descender >> 6);

  // First pass measures, second draws.
  int width = 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 uses an empty mask and only advances the pen; pass 1 sizes the mask to the measured
    // width and the ascent plus descent, with padding on every side.
    Mask mask(pass ? width + 2 * padding : 0, pass ? ascent + descent + 2 * padding : 0);
    int penX = padding;
    for (size_t i = 0; i < text.size(); ++i) {
      // Each byte is loaded as one character; one that fails to load is skipped, with no advance.
      if (FT_Load_Char(face, static_cast<unsigned char>(text[i]), FT_LOAD_RENDER)) continue;
      const FT_GlyphSlot glyph = face->glyph;
      if (pass) {
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
          for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = penX + glyph->bitmap_left + static_cast<int>(col);
            // The baseline lies at padding + ascent, and bitmap_top counts rows above it.
            int y = padding + ascent - glyph->bitmap_top + static_cast<int>(row);
            // Glyph pixels falling outside the mask are dropped.
            if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
            float value = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
            // Taking the max means overlapping glyphs don't add up past their own coverage.
            mask.cover[x + y * mask.width] = std::max(mask.cover[x + y * mask.width], value);
          }
        }
      }
      // Tracking goes only between characters, not after the last one.
      penX += static_cast<int>(glyph->advance.x >> 6) + (i + 1 < text.size() ? tracking : 0);
    }
    if (pass) {
      FT_Done_Face(face);
      FT_Done_FreeType(library);
      return mask;
    }
    width = penX - padding;
  }
  return Mask(0, 0);
}

// Thickens the mask with a disc of the given radius, taking the strongest neighbour weighted by a
// soft rim. With radius 2, the offset (2, 0) gets weight 0.5 and (1, 1) gets full weight.
Mask Grow(const Mask& mask, int radius) {
  Mask grown(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      float best = 0;
      // Rows stop being scanned once full coverage is found.
      for (int dy = -radius; dy <= radius && best < 1; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          if (distance > radius + 0.5f) continue;
          float edge = std::min(1.0f, radius + 0.5f - distance);  // antialiased pen rim
          best = std::max(best, mask.At(x + dx, y + dy) * edge);
        }
      }
      grown.cover[x + y * mask.width] = best;
    }
  }
  return grown;
}

// Output has the mask's size; each box spans 2 × radius + 1 pixels, and its sum is divided by that
// count.
Mask Blur(const Mask& mask, int radius) {
  // Two box passes each way approximate a gaussian.
  Mask out = mask;
  for (int pass = 0; pass < 2; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      Mask next(out.width, out.height);
      for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
          float sum = 0;
          for (int k = -radius; k <= radius; ++k) sum += axis ? out.At(x, y + k) : out.At(x + k, y);
          next.cover[x + y * out.width] = sum / (2 * radius + 1);
        }
      }
      // Each pass reads the previous pass's result, so the four box passes run in series.
      out = next;
    }
  }
  return out;
}

// The mask's top-left corner goes at (left, top). colour is called with picture coordinates. Blend
// weight is coverage × opacity, capped at 1, and pixels outside the picture are skipped.
void Paint(Image& image, const Mask& mask, int left, int top,
           const std::function<Rgb(int, int)>& colour, float opacity) {
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      int px = left + x, py = top + y;
      float a = mask.cover[x + y * mask.width] * opacity;
      if (a <= 0 || px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      image.At(px, py) = Mix(image.At(px, py), colour(px, py), std::min(1.0f, a));
    }
  }
}
