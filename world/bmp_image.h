// An RGB picture in memory, row 0 at the top, and the reader that fills it from a 24-bit BMP file.
#pragma once

#include <cstdint>
#include <vector>

struct RgbPixel {
  uint8_t r = 0, g = 0, b = 0;
};

class CBmpImage {
 public:
  // Larger pictures are refused: nothing the game shows needs them, and their pixel store
  // (three bytes a pixel) must stay allocatable.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{1} << 24;

  virtual ~CBmpImage() = default;

  // Makes a black width x height picture. False, with the picture unchanged, when a side is not
  // positive or the picture is larger than the limits above or than memory allows.
  bool SetSize(int width, int height);
  // Pixel (x, y), or a spare pixel for any position outside the picture.
  RgbPixel& PixelAt(int x, int y);
  void Clear();
  // Reads a 24-bit BMP file; false, with the picture unchanged, when it can't be read.
  bool LoadBmp(const char* path);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  // Rows packed without gaps, three bytes (red, green, blue) a pixel.
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(m_pixels.data()); }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<RgbPixel> m_pixels;
  RgbPixel m_spare;
};

static_assert(sizeof(RgbPixel) == 3, "pixels are handed to GL as packed RGB bytes");
