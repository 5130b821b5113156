// Windows icon files: the pictures of one icon in several sizes, for the programs' icon resource.
#pragma once

#include <string>
#include <vector>

struct IcoImage {
  int size;                          // pixels across and down, at most 255
  std::vector<unsigned char> rgba;   // 8-bit RGBA, straight alpha, rows top first
};

// Writes the images as 32-bit pictures with their transparency mask. False when the file cannot be
// written.
bool WriteIco(const std::string& path, const std::vector<IcoImage>& images);
