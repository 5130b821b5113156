#include "platform/glyph_images.h"

#include <cstdint>
#include <vector>

#include "platform/cp1252.h"

namespace plat {

GlyphImages::~GlyphImages() {
  for (Image& image : images_) {
    if (image.texture) SDL_DestroyTexture(image.texture);
  }
}

// Black text darkens what lies under it by each pixel's coverage: the image holds 255 minus the
// coverage and multiplies the destination with it, which is exactly the blend of a black point of
// that opacity, so the text looks as if it were drawn point by point.
const GlyphImages::Image& GlyphImages::ImageOf(unsigned char byte) {
  Image& image = images_[byte];
  if (image.rendered) return image;
  image.rendered = true;
  FontFace::Glyph glyph;
  if (!face_.Render(Cp1252ToUnicode(byte), false, glyph)) return image;
  image.width = glyph.width;
  image.height = glyph.height;
  image.left = glyph.left;
  image.top = glyph.top;
  image.advance = glyph.advance;
  if (glyph.width <= 0 || glyph.height <= 0) return image;
  std::vector<uint32_t> pixels(glyph.coverage.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t keep = 255u - glyph.coverage[i];
    pixels[i] = 0xFF000000u | keep << 16 | keep << 8 | keep;
  }
  image.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    glyph.width, glyph.height);
  if (!image.texture) return image;
  SDL_UpdateTexture(image.texture, nullptr, pixels.data(), glyph.width * 4);
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_MOD);
  return image;
}

void GlyphImages::Draw(int x, int baseline, const std::string& text, const SDL_Rect& clip) {
  SDL_RenderSetClipRect(renderer_, &clip);
  int pen = x;
  for (unsigned char byte : text) {
    const Image& image = ImageOf(byte);
    const SDL_Rect place = {pen + image.left, baseline - image.top, image.width, image.height};
    // Only what reaches into the clip is copied: a long line costs its visible part.
    if (image.texture && place.x < clip.x + clip.w && place.x + place.w > clip.x) {
      SDL_RenderCopy(renderer_, image.texture, nullptr, &place);
    }
    pen += image.advance;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

int GlyphImages::Width(const std::string& text) {
  int width = 0;
  for (unsigned char byte : text) width += ImageOf(byte).advance;
  return width;
}

}  // namespace plat
