// Lettering for the title picture: text rasterised with FreeType into coverage masks, which are
// grown into outlines, blurred into shadows and glows, and laid over the picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image.h"

struct Mask {
  Mask(int w, int h) : width(w), height(h), cover(w * h, 0.0f) {}
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : cover[x + y * width];
  }
  int width, height;
  std::vector<float> cover;  // 0 to 1
};

// The file of the font fontconfig picks for the pattern (for example "Liberation Sans:bold"), or an
// empty text when it finds none.
std::string FindFontFile(const std::string& pattern);

// One line of text at the given pixel height, with `padding` empty pixels all round for outlines and
// glows; tracking adds space between letters. Empty mask when the font cannot be loaded.
Mask RenderText(const std::string& fontFile, const std::string& text, int pixelHeight, int padding,
                int tracking = 0);

// Coverage grown by `radius` pixels in every direction (a round pen).
Mask Grow(const Mask& mask, int radius);
// Coverage blurred over about `radius` pixels.
Mask Blur(const Mask& mask, int radius);

// Lays the mask over the picture with its top left corner at (left, top): each pixel mixes toward
// colour(x, y) (picture coordinates) by coverage times opacity.
void Paint(Image& image, const Mask& mask, int left, int top,
           const std::function<Rgb(int, int)>& colour, float opacity = 1.0f);
