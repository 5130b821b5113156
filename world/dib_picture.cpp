#include "world/dib_picture.h"

#include <cstring>

#include "world/bmp_image.h"

bool LoadDibPicture(const char* fileName, DibPicture* out) {
  CBmpImage image;
  if (!image.LoadBmp(fileName)) return false;
  // The image keeps its top row first; the picture wants the bottom row first.
  const size_t rowBytes = 3 * static_cast<size_t>(image.Width());
  out->width = image.Width();
  out->height = image.Height();
  out->rgb.resize(rowBytes * static_cast<size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(&out->rgb[rowBytes * static_cast<size_t>(image.Height() - 1 - y)],
                image.Data() + rowBytes * static_cast<size_t>(y), rowBytes);
  return true;
}
