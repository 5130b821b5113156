// RGB pictures in floating point for painting, written out as 24-bit BMP files.
#pragma once

#include <string>
#include <vector>

struct Rgb {
  float r, g, b;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }
// A colour from 0-255 components, as colours are usually written down.
inline Rgb Hex(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// Rows top first: pixel (x, y) is at x + y * width, y = 0 the top row as displayed.
struct Image {
  Image(int w, int h, Rgb fill = {0, 0, 0}) : width(w), height(h), pixels(w * h, fill) {}
  Rgb& At(int x, int y) { return pixels[x + y * width]; }
  const Rgb& At(int x, int y) const { return pixels[x + y * width]; }
  // Bilinear lookup at texture coordinates (u, v), v = 0 at the top row, repeating at the edges.
  Rgb Sample(float u, float v) const;

  int width, height;
  std::vector<Rgb> pixels;
};

// Components are clamped to 0..1 and rounded to bytes.
unsigned char ToByte(float value);

// A 24-bit uncompressed BMP: 54 header bytes, then the rows bottom first, each padded to 4 bytes.
bool WriteBmp(const std::string& path, const Image& image);
