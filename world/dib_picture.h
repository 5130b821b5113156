// A BMP picture as the hero's textures take it: RGB rows tightly packed, bottom row first.
#pragma once

#include <cstdint>
#include <vector>

struct DibPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes
};

// Reads `fileName`, a true-colour BMP in any of the forms the system's DIB loader takes; false,
// with `out` untouched, when it can't be read.
bool LoadDibPicture(const char* fileName, DibPicture* out);
