#include "world/bmp_image.h"

#include <algorithm>
#include <new>

#include "world/bin_file.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

int32_t ReadLe32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                              uint32_t{p[3]} << 24);
}

int ReadLe16(const uint8_t* p) { return p[0] | p[1] << 8; }

}  // namespace

bool CBmpImage::SetSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t{width} * height > kMaxPixels)
    return false;
  std::vector<RgbPixel> pixels;
  try {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_pixels.swap(pixels);
  m_nWidth = width;
  m_nHeight = height;
  return true;
}

RgbPixel& CBmpImage::PixelAt(int x, int y) {
  if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight) return m_spare;
  return m_pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_nWidth)];
}

void CBmpImage::Clear() { std::fill(m_pixels.begin(), m_pixels.end(), RgbPixel{}); }

bool CBmpImage::LoadBmp(const char* path) {
  CBinFile file;
  if (!file.Open(path, "rb")) return false;
  uint8_t fileHeader[kFileHeaderSize];
  uint8_t info[kInfoHeaderSize];
  if (file.Read(fileHeader, sizeof fileHeader) < sizeof fileHeader) return false;
  if (file.Read(info, sizeof info) < sizeof info) return false;
  if (ReadLe16(fileHeader) != 0x4D42) return false;  // "BM"
  if (ReadLe16(info + 14) != 24) return false;        // bits per pixel
  // Only bottom-up pictures with positive sides are read; SetSize refuses the rest.
  if (!SetSize(ReadLe32(info + 4), ReadLe32(info + 8))) return false;
  Clear();

  // Rows are padded to a multiple of four bytes. They are read right behind the two headers:
  // the header's pixel-data offset is not used.
  const size_t stride = (3 * static_cast<size_t>(m_nWidth) + 3) & ~size_t{3};
  std::vector<uint8_t> row(stride, 0);
  for (int y = m_nHeight - 1; y >= 0; --y) {
    if (file.Read(row.data(), stride) < stride) break;  // rows not read stay black
    for (int x = 0; x < m_nWidth; ++x) {
      RgbPixel& pixel = PixelAt(x, y);
      pixel.b = row[3 * x];
      pixel.g = row[3 * x + 1];
      pixel.r = row[3 * x + 2];
    }
  }
  return true;
}
