// Feeds arbitrary bytes to the BMP reader and checks every pixel against the rows of the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "world/bmp_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = InMemoryFile(data, size);
  if (path.empty()) return 0;
  CBmpImage image;
  if (!image.LoadBmp(path.c_str())) return 0;
  if (image.Width() <= 0 || image.Height() <= 0) __builtin_trap();

  // Rows come bottom first from byte 54 on, blue-green-red, padded to four bytes; rows the file
  // does not hold in full are black.
  const size_t stride = (3 * static_cast<size_t>(image.Width()) + 3) & ~size_t{3};
  for (int y = 0; y < image.Height(); ++y) {
    const size_t row = 54 + static_cast<size_t>(image.Height() - 1 - y) * stride;
    const bool present = row + stride <= size;
    for (int x = 0; x < image.Width(); ++x) {
      const RgbPixel& p = image.PixelAt(x, y);
      const uint8_t* bgr = data + row + 3 * static_cast<size_t>(x);
      const bool ok = present ? p.r == bgr[2] && p.g == bgr[1] && p.b == bgr[0]
                              : p.r == 0 && p.g == 0 && p.b == 0;
      if (!ok) __builtin_trap();
    }
  }
  return 0;
}
