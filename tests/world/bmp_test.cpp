// The BMP reader on small pictures written by the tests themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/scratch_environment.h"
#include "world/bmp_image.h"

namespace {

// By default this is a 3 x 2 24-bit picture whose rows start at byte 54, which is the 14-byte file
// header plus the 40-byte info header.
struct BmpLayout {
  int32_t width = 3;
  int32_t height = 2;
  int bitCount = 24;
  uint32_t dataOffset = 54;
};

// Writes value little-endian in the given number of bytes: 54 in 4 bytes becomes 0x36 0 0 0.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Exactly 54 bytes: 2 + 4 + 4 + 4 for the file header, then 4 + 4 + 4 + 2 + 2 + 24 for the info
// header.
std::vector<uint8_t> Headers(const BmpLayout& layout) {
  std::vector<uint8_t> out = {'B', 'M'};
  PutLe(out, 0, 4);  // file size: not examined
  PutLe(out, 0, 4);
  PutLe(out, layout.dataOffset, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(layout.width), 4);
  PutLe(out, static_cast<uint32_t>(layout.height), 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(layout.bitCount), 2);
  out.insert(out.end(), 24, 0);  // compression, sizes, resolution, colours: not examined
  return out;
}

// The colour the fixtures give pixel (x, y), y counted from the top.
RgbPixel ColourOf(int x, int y) {
  return {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(100 + y),
          static_cast<uint8_t>(200 + x + y)};
}

// A complete 24-bit file: rows bottom first, blue-green-red, padded with 0xEE.
std::vector<uint8_t> Picture(const BmpLayout& layout) {
  std::vector<uint8_t> out = Headers(layout);
  // Rows are padded to a multiple of 4 bytes. Width 3 gives 9 bytes and 3 of padding, width 5
  // gives 15 and 1, and width 4 gives 12 and 0, because the outer % 4 turns 4 into 0.
  const int padding = (4 - layout.width * 3 % 4) % 4;
  for (int y = layout.height - 1; y >= 0; --y) {
    for (int x = 0; x < layout.width; ++x) {
      RgbPixel p = ColourOf(x, y);
      out.insert(out.end(), {p.b, p.g, p.r});
    }
    // The padding is non-zero, so a reader that took it for pixels would show wrong colours.
    out.insert(out.end(), padding, 0xEE);
  }
  return out;
}

const auto* const kScratch = ::testing::AddGlobalTestEnvironment(new testing_support::ScratchEnvironment);

std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return name;
}

bool Same(const RgbPixel& a, const RgbPixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Rows above firstBlackRow must hold the fixture colours, and the rest the zero-initialised
// RgbPixel. A size mismatch stops the helper before any pixel is read.
void ExpectPicture(CBmpImage& image, int width, int height, int firstBlackRow) {
  ASSERT_EQ(image.Width(), width);
  ASSERT_EQ(image.Height(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      EXPECT_TRUE(Same(image.PixelAt(x, y), y < firstBlackRow ? ColourOf(x, y) : RgbPixel{}))
          << "pixel " << x << "," << y;
}

TEST(BmpImage, ThreePixelRowsSkipTheirPaddingAndComeOutTopFirstAsRgb) {
  CBmpImage image;
  ASSERT_TRUE(image.LoadBmp(Write("three.bmp", Picture({3, 2})).c_str()));
  ExpectPicture(image, 3, 2, 2);
}

TEST(BmpImage, RowsAreReadFromByte54WhateverTheHeaderSays) {
  CBmpImage image;
  // Picture writes rows right after the 54 header bytes whatever dataOffset says. So this 102-byte
  // file (3 rows of 16) claims its rows start at 1078, past its end.
  BmpLayout layout{5, 3, 24, 1078};
  ASSERT_TRUE(image.LoadBmp(Write("offset.bmp", Picture(layout)).c_str()));
  ExpectPicture(image, 5, 3, 3);
}

TEST(BmpImage, HeadersOnlyGiveABlackPictureOfTheStatedSize) {
  CBmpImage image;
  // Even with no row bytes the load succeeds, so the size cases below are refused for their header
  // values, not for missing data.
  ASSERT_TRUE(image.LoadBmp(Write("headers.bmp", Headers({4, 3})).c_str()));
  ExpectPicture(image, 4, 3, 0);
}

TEST(BmpImage, AFileCutInsideTheRowsKeepsTheRowsReadAndBlackensTheRest) {
  // Rows are stored bottom first: of 4 rows of 12 bytes, 2.5 arrive, so rows 3 and 2 are read.
  std::vector<uint8_t> bytes = Picture({3, 4});
  // 54 + 24 + 6 = 84 bytes holds rows 3 and 2 whole plus two pixels of row 1. Row 1 is expected
  // black, so a partly read row is not kept.
  bytes.resize(54 + 12 * 2 + 6);
  CBmpImage image;
  ASSERT_TRUE(image.LoadBmp(Write("cut.bmp", bytes).c_str()));
  ASSERT_EQ(image.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_TRUE(Same(image.PixelAt(x, y), y >= 2 ? ColourOf(x, y) : RgbPixel{})) << x << "," << y;
}

struct Refused {
  const char* what;
  std::vector<uint8_t> bytes;
};

// Names the case in test output.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.what; }

class BmpRefused : public testing::TestWithParam<Refused> {};

TEST_P(BmpRefused, LeavesThePreviousPictureAlone) {
  CBmpImage image;
  ASSERT_TRUE(image.LoadBmp(Write("before.bmp", Picture({3, 2})).c_str()));
  // The refused load must leave the size and every pixel of the earlier 3 x 2 picture as they
  // were.
  EXPECT_FALSE(image.LoadBmp(Write("refused.bmp", GetParam().bytes).c_str()));
  ExpectPicture(image, 3, 2, 2);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<uint8_t> NotBm() {
  std::vector<uint8_t> bytes = Picture({3, 2});
  bytes[0] = 'M';
  bytes[1] = 'B';
  return bytes;
}

// 13 and 53 bytes fall one short of the file header and of both headers. The size cases are
// refused when a side is zero or negative, when 0x7FFFFFFF times 3 or 0x10000 squared overflows 32
// bits, or when both sides are kMaxSide.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BmpRefused,
    testing::Values(
        Refused{"empty", {}},
        Refused{"short_file_header", Cut(Picture({3, 2}), 13)},
        Refused{"short_info_header", Cut(Picture({3, 2}), 53)},
        Refused{"not_BM", NotBm()},
        Refused{"8_bit", Picture({3, 2, 8})},
        Refused{"32_bit", Picture({3, 2, 32})},
        Refused{"negative_height", Headers({3, -2})},
        Refused{"zero_height", Headers({3, 0})},
        Refused{"zero_width", Headers({0, 2})},
        Refused{"negative_width", Headers({-3, 2})},
        Refused{"width_times_3_overflows", Headers({0x7FFFFFFF, 1})},
        Refused{"pixel_count_overflows", Headers({0x10000, 0x10000})},
        Refused{"too_many_pixels", Headers({CBmpImage::kMaxSide, CBmpImage::kMaxSide})}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.what); });

TEST(BmpImage, AMissingFileIsRefused) {
  CBmpImage image;
  EXPECT_FALSE(image.LoadBmp("no such picture.bmp"));
  EXPECT_EQ(image.Width(), 0);
}

TEST(BmpImage, PositionsOutsideThePictureShareOneSparePixelAndNeverTouchThePicture) {
  CBmpImage image;
  ASSERT_TRUE(image.SetSize(3, 2));
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-100000, 7}};
  // (-1, -1) is itself outside the picture, so it gives the spare pixel that every other outside
  // position must match.
  RgbPixel* spare = &image.PixelAt(-1, -1);
  for (auto [x, y] : outside) {
    RgbPixel& p = image.PixelAt(x, y);
    EXPECT_EQ(&p, spare) << x << "," << y;
    // White written through a reference that aliased a real pixel would break the all-black
    // picture expected below.
    p = {255, 255, 255};
  }
  ExpectPicture(image, 3, 2, 0);
}

}  // namespace
