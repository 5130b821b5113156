// Writes small 24-bit BMP pictures for the tests: a top band of one colour over a bottom band of
// another.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct BmpColour {
  uint8_t r, g, b;
};

// `bitCount` only labels the header: anything but 24 makes a picture the game must refuse.
inline void WriteBandedBmp(const std::string& path, int width, int height, int topRows,
                           BmpColour top, BmpColour bottom, int bitCount = 24) {
  const int stride = (3 * width + 3) & ~3;
  std::vector<uint8_t> bytes(54, 0);
  auto put = [&](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<uint32_t>(54 + stride * height), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, static_cast<uint32_t>(bitCount), 2);
  for (int y = height - 1; y >= 0; --y) {  // the file holds the bottom row first, as blue-green-red
    const BmpColour& c = y < topRows ? top : bottom;
    std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = c.b;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.r;
    }
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
