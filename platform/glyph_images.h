// Platform-internal: black Windows-1252 text on a dialog's 2-D renderer, from glyph images that
// are rendered once each and then copied, so that a long line costs no more than its visible part.
#pragma once

#include <SDL.h>

#include <array>
#include <string>

#include "platform/font_face.h"

namespace plat {

class GlyphImages {
 public:
  // Draws with `face` at its current size onto `renderer`; both outlive this object.
  GlyphImages(FontFace& face, SDL_Renderer* renderer) : face_(face), renderer_(renderer) {}
  ~GlyphImages();
  GlyphImages(const GlyphImages&) = delete;
  GlyphImages& operator=(const GlyphImages&) = delete;

  // Draws `text` with its pen starting at (x, baseline), clipped to `clip`.
  void Draw(int x, int baseline, const std::string& text, const SDL_Rect& clip);
  // Width in pixels of `text`: the sum of its glyphs' advances.
  int Width(const std::string& text);

 private:
  struct Image {
    bool rendered = false;
    SDL_Texture* texture = nullptr;  // null for a glyph without pixels, or one the face lacks
    int width = 0, height = 0, left = 0, top = 0, advance = 0;
  };
  const Image& ImageOf(unsigned char byte);

  FontFace& face_;
  SDL_Renderer* renderer_;
  std::array<Image, 256> images_;
};

}  // namespace plat
