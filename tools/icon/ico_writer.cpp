#include "ico_writer.h"

#include <cstdint>
#include <fstream>

namespace {

void Put16(std::vector<unsigned char>& out, uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// One image as the icon resource stores it: a BITMAPINFOHEADER of twice the height (colour and
// mask), BGRA rows bottom first, then the 1-bit mask (set where the picture is see-through), its
// rows padded to 32 bits.
std::vector<unsigned char> Picture(const IcoImage& image) {
  const int n = image.size;
  const int maskStride = (n + 31) / 32 * 4;
  std::vector<unsigned char> out;
  Put32(out, 40);
  Put32(out, n);
  Put32(out, 2 * n);
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits a pixel
  Put32(out, 0);   // uncompressed
  Put32(out, n * n * 4 + maskStride * n);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      const unsigned char* p = &image.rgba[(size_t(y) * n + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    std::vector<unsigned char> row(maskStride, 0);
    for (int x = 0; x < n; ++x) {
      if (image.rgba[(size_t(y) * n + x) * 4 + 3] == 0) row[x / 8] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<IcoImage>& images) {
  std::vector<unsigned char> header, pictures;
  Put16(header, 0);
  Put16(header, 1);  // an icon, not a cursor
  Put16(header, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (const IcoImage& image : images) {
    std::vector<unsigned char> picture = Picture(image);
    header.push_back(static_cast<unsigned char>(image.size));
    header.push_back(static_cast<unsigned char>(image.size));
    header.push_back(0);  // not a palette picture
    header.push_back(0);
    Put16(header, 1);
    Put16(header, 32);
    Put32(header, static_cast<uint32_t>(picture.size()));
    Put32(header, offset);
    offset += static_cast<uint32_t>(picture.size());
    pictures.insert(pictures.end(), picture.begin(), picture.end());
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
  file.write(reinterpret_cast<const char*>(pictures.data()), pictures.size());
  return static_cast<bool>(file);
}
