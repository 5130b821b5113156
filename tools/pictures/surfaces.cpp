#include <cmath>

#include "noise.h"
#include "pictures.h"

namespace {

// Light falling from the top left onto a raised square: a bright rim on the top and left edges, a
// dark one on the bottom and right. x, y and the rim width in pixels of a square of `side` pixels.
float Bevel(float x, float y, float side, float width) {
  float left = x, top = y, right = side - 1 - x, bottom = side - 1 - y;
  float nearest = std::fmin(std::fmin(left, top), std::fmin(right, bottom));
  if (nearest >= width) return 0;
  float strength = 1 - nearest / width;
  return (nearest == left || nearest == top) ? strength : -strength;
}

}  // namespace

Image PaintWallSide(int size) {
  Image image(size, size);
  const int planks = 4, post = size / 12;
  const float plankHeight = static_cast<float>(size) / planks;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool isPost = x < post || x >= size - post;
      // Grain runs along the plank (or down the post), warped by noise.
      float along = isPost ? static_cast<float>(y) : static_cast<float>(x);
      float across = isPost ? static_cast<float>(x % (size - post)) : std::fmod(y, plankHeight);
      int piece = isPost ? (x < post ? 10 : 11) : static_cast<int>(y / plankHeight);
      float warp = 6 * Fbm(along * 0.02f, across * 0.08f + piece * 7, 0, 3, 40 + piece);
      float rings = 0.5f + 0.5f * std::sin((across + warp * 2.5f) * 0.9f + piece * 1.7f);
      float fibre = Hash(x, y, 7) * 0.08f;
      Rgb light = Hex(196, 140, 84), darkWood = Hex(128, 80, 42);
      Rgb c = Mix(light, darkWood, 0.55f * rings + fibre);
      c = c * (0.9f + 0.2f * Hash(piece, 3, 5));
      if (isPost) {
        c = c * 0.72f;
        float px = static_cast<float>(x % (size - post));
        if (px < 3) c = c * 1.3f;              // the post's lit edge
        if (px > post - 4) c = c * 0.6f;       // and its shaded one
      } else {
        float v = std::fmod(y, plankHeight);
        if (v < 2 || v > plankHeight - 2) c = c * 0.35f;  // the gap between planks
        else if (v < 4) c = c * 1.15f;
        else if (v > plankHeight - 5) c = c * 0.8f;
        // Nails near both posts.
        for (float nx : {post + 8.0f, size - post - 9.0f}) {
          float dx = x - nx, dy = v - plankHeight / 2;
          if (dx * dx + dy * dy < 7) c = Hex(60, 58, 56) * (dy < 0 ? 1.6f : 1.0f);
        }
      }
      image.At(x, y) = c;
    }
  }
  return image;
}

Image PaintFloor(int size) {
  Image image(size, size);
  const int half = size / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int tile = (x / half) + 2 * (y / half);
      float lx = static_cast<float>(x % half), ly = static_cast<float>(y % half);
      float n = Fbm(x * 0.03f, y * 0.03f, 0, 4, 11 + tile);
      Rgb c = Mix(Hex(200, 182, 146), Hex(166, 148, 116), n);
      c = c * (0.94f + 0.1f * Hash(tile, 0, 2));
      c = c * (0.96f + 0.08f * Hash(x, y, 13));               // grit
      if (Fbm(x * 0.08f, y * 0.08f, 0, 2, 17) > 0.68f) c = c * 0.9f;  // worn patches
      c = c * (1 + 0.22f * Bevel(lx, ly, static_cast<float>(half), 6.0f));
      if (lx < 2 || ly < 2 || lx > half - 3 || ly > half - 3) c = Hex(92, 82, 66);  // joints
      image.At(x, y) = c;
    }
  }
  return image;
}

Image PaintWallTop(int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float n = Fbm(x * 0.025f, y * 0.025f, 0, 4, 31);
      Rgb c = Mix(Hex(150, 150, 146), Hex(104, 106, 104), n);
      c = c * (0.95f + 0.1f * Hash(x, y, 37));
      float moss = Fbm(x * 0.02f + 3, y * 0.02f, 0, 5, 33);
      float edge = std::fmin(std::fmin(x, y), std::fmin(size - 1 - x, size - 1 - y)) / (size * 0.5f);
      float mossAmount = SmoothStep(0.64f, 0.72f, moss + 0.12f * (1 - edge));
      Rgb mossColour = Mix(Hex(78, 108, 44), Hex(106, 136, 58), Hash(x / 2, y / 2, 39));
      c = Mix(c, mossColour, mossAmount);
      c = c * (1 + 0.25f * Bevel(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(size), size / 20.0f));
      image.At(x, y) = c;
    }
  }
  return image;
}

Image PaintGrass(int size) {
  Image image(size, size);
  const int period = 8;  // noise cells across the picture, so that it tiles
  const float scale = static_cast<float>(period) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float patches = Fbm(x * scale, y * scale, period, 5, 51);
      float fine = Hash(x, y, 53);
      Rgb c = Mix(Hex(40, 78, 28), Hex(74, 114, 38), 0.2f + 0.6f * SmoothStep(0.25f, 0.75f, patches));
      c = c * (0.85f + 0.3f * fine);
      image.At(x, y) = c;
    }
  }
  // Blades: short strokes leaning one way, wrapped around the edges.
  const int blades = size * size / 12;
  for (int i = 0; i < blades; ++i) {
    float bx = Hash(i, 1, 55) * size, by = Hash(i, 2, 55) * size;
    float lean = Hash(i, 3, 55) - 0.5f, length = 3 + 5 * Hash(i, 4, 55);
    float shade = Hash(i, 5, 55) < 0.5f ? 0.55f : 1.6f;
    for (int k = 0; k < length; ++k) {
      int px = static_cast<int>(std::floor(bx + lean * k)) % size;
      int py = static_cast<int>(std::floor(by - k)) % size;
      px = px < 0 ? px + size : px;
      py = py < 0 ? py + size : py;
      image.At(px, py) = image.At(px, py) * shade;
    }
  }
  // A few flowers.
  for (int i = 0; i < size / 4; ++i) {
    int fx = static_cast<int>(Hash(i, 6, 57) * size), fy = static_cast<int>(Hash(i, 7, 57) * size);
    Rgb petal = Hash(i, 8, 57) < 0.6f ? Hex(250, 230, 80) : Hex(245, 245, 245);
    for (int k = 0; k < 5; ++k) {
      int dx = (k == 1) - (k == 2), dy = (k == 3) - (k == 4);
      image.At((fx + dx + size) % size, (fy + dy + size) % size) = k ? petal : Hex(240, 150, 30);
    }
  }
  return image;
}

Image PaintShadow(int size) {
  Image image(size, size);
  const float centre = (size - 1) / 2.0f, radius = size * 0.47f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = std::hypot(x - centre, y - centre) / radius;
      if (r >= 1) continue;  // black: not drawn at all
      // Opacity (the game's 256 - grey) fading smoothly from the middle to the rim.
      int alpha = 1 + static_cast<int>(std::lround(190 * (1 - SmoothStep(0.15f, 1.0f, r))));
      float grey = (256 - alpha) / 255.0f;
      image.At(x, y) = {grey, grey, grey};
    }
  }
  return image;
}
