/*
 * Holds the pixel work shared by the picture tools. Sample reads the image bilinearly and wraps
 * around its edges. WriteBmp clamps each pixel to bytes through ToByte and writes the rows bottom
 * first in blue, green, red order.
 */
#include "image.h"

#include <cmath>
#include <cstdio>

Rgb Image::Sample(float u, float v) const {
  // The -0.5 puts texel centres at integers. With width 256, u = 0 gives x = -0.5, so x0 = -1 and
  // fx = 0.5, and the sample mixes columns 255 and 0 equally.
  float x = u * width - 0.5f, y = v * height - 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto at = [&](int px, int py) {
    // The % operator can return a negative value for negative input, so a negative result is moved
    // up by one period.
    px %= width;
    py %= height;
    return At(px < 0 ? px + width : px, py < 0 ? py + height : py);
  };
  return Mix(Mix(at(x0, y0), at(x0 + 1, y0), fx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

unsigned char ToByte(float value) {
  float v = value < 0 ? 0 : (value > 1 ? 1 : value);
  // Rounds to the nearest byte, so 0.5 becomes 128.
  return static_cast<unsigned char>(std::lround(v * 255));
}

bool WriteBmp(const std::string& path, const Image& image) {
  // Rounds the row size up to a multiple of 4 bytes: width 5 needs 15 bytes and gets a stride of
  // 16. The padding bytes stay 0 because `row` starts zeroed and only its first 3 × width bytes
  // are rewritten.
  const int stride = (3 * image.width + 3) / 4 * 4;
  const unsigned dataSize = static_cast<unsigned>(stride * image.height);
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, unsigned value) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put32(2, 54 + dataSize);  // file size
  put32(10, 54);            // offset of the pixel rows
  put32(14, 40);            // size of the information header
  put32(18, static_cast<unsigned>(image.width));
  // A positive height declares a bottom-up file, which is why the loop below starts from the last
  // row.
  put32(22, static_cast<unsigned>(image.height));
  header[26] = 1;           // planes
  header[28] = 24;          // bits per pixel
  put32(34, dataSize);
  put32(38, 2835);          // 72 dots per inch, both ways
  put32(42, 2835);

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
  std::vector<unsigned char> row(stride, 0);
  // The loop stops at the first failed row write.
  for (int y = image.height - 1; y >= 0 && ok; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      row[3 * x] = ToByte(p.b);
      row[3 * x + 1] = ToByte(p.g);
      row[3 * x + 2] = ToByte(p.r);
    }
    ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
  }
  return std::fclose(file) == 0 && ok;
}
