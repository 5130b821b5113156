#include "world/dib_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "world/bin_file.h"
#include "world/bmp_image.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint32_t Le16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }

// One colour channel of a 32-bit pixel: where its mask sits, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t top = 0;  // the mask's largest value once shifted down

  explicit Channel(uint32_t m) : mask(m) {
    if (!mask) return;
    while (!(mask >> shift & 1)) ++shift;
    top = mask >> shift;
  }
  uint8_t From(uint32_t pixel) const {
    return top ? static_cast<uint8_t>(uint64_t{(pixel & mask) >> shift} * 255 / top) : 0;
  }
};

}  // namespace

// Reads the BMP forms a DIB loader takes for true-colour pictures: any information header from
// the 40-byte one to version 5, 24-bit pixels, or 32-bit ones (plain blue-green-red-unused, or
// laid out by colour masks), rows bottom-up or (negative height) top-down, found at the file
// header's pixel-data offset. Rows the file does not hold stay black.
bool LoadDibPicture(const char* fileName, DibPicture* out) {
  CBinFile file;
  if (!file.Open(fileName, "rb")) return false;
  uint8_t header[kFileHeaderSize + 124 + 12] = {};  // file header, largest info header, masks
  if (file.Read(header, kFileHeaderSize + 4) < kFileHeaderSize + 4) return false;
  const uint8_t* info = header + kFileHeaderSize;
  const uint32_t infoSize = Le32(info);
  if (Le16(header) != 0x4D42 || infoSize < 40 || infoSize > 124) return false;
  if (file.Read(header + kFileHeaderSize + 4, infoSize - 4) < infoSize - 4) return false;

  const int32_t width = static_cast<int32_t>(Le32(info + 4));
  const int32_t rawHeight = static_cast<int32_t>(Le32(info + 8));
  const uint32_t bits = Le16(info + 14), compression = Le32(info + 16);
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -int64_t{rawHeight} : rawHeight;
  if (width <= 0 || height <= 0 || width > CBmpImage::kMaxSide || height > CBmpImage::kMaxSide ||
      width * height > CBmpImage::kMaxPixels)
    return false;
  if (!(bits == 24 && compression == kBiRgb) &&
      !(bits == 32 && (compression == kBiRgb || compression == kBiBitfields)))
    return false;

  uint32_t consumed = kFileHeaderSize + infoSize;
  const uint8_t* masks = info + 40;
  if (compression == kBiBitfields && infoSize < 52) {  // the masks follow the short header
    if (file.Read(header + consumed, 12) < 12) return false;
    consumed += 12;
  }
  const Channel red(compression == kBiBitfields ? Le32(masks) : 0x00FF0000);
  const Channel green(compression == kBiBitfields ? Le32(masks + 4) : 0x0000FF00);
  const Channel blue(compression == kBiBitfields ? Le32(masks + 8) : 0x000000FF);

  // The pixels start at the offset the file header gives; 0 means right behind the headers.
  uint32_t offset = Le32(header + 10);
  if (offset == 0) offset = consumed;
  if (offset < consumed) return false;
  for (uint8_t skip[256]; consumed < offset;) {
    const size_t want = std::min<uint32_t>(sizeof skip, offset - consumed);
    if (file.Read(skip, want) < want) return false;
    consumed += static_cast<uint32_t>(want);
  }

  const size_t pixelBytes = bits / 8;
  const size_t stride = (pixelBytes * static_cast<size_t>(width) + 3) & ~size_t{3};
  const size_t rowBytes = 3 * static_cast<size_t>(width);
  std::vector<uint8_t> rgb(rowBytes * static_cast<size_t>(height), 0);
  std::vector<uint8_t> row(stride);
  for (int64_t k = 0; k < height; ++k) {
    if (file.Read(row.data(), stride) < stride) break;
    const int64_t fromBottom = topDown ? height - 1 - k : k;
    uint8_t* to = &rgb[rowBytes * static_cast<size_t>(fromBottom)];
    for (size_t x = 0; x < static_cast<size_t>(width); ++x, to += 3) {
      const uint8_t* from = &row[pixelBytes * x];
      const uint32_t pixel = bits == 24 ? Le16(from) | uint32_t{from[2]} << 16 : Le32(from);
      to[0] = red.From(pixel);
      to[1] = green.From(pixel);
      to[2] = blue.From(pixel);
    }
  }
  out->width = width;
  out->height = static_cast<int>(height);
  out->rgb.swap(rgb);
  return true;
}
