// The hero's picture reader takes the true-colour BMP forms a system DIB loader takes.
#include "world/dib_picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/game_harness.h"

namespace {

struct Form {
  const char* what;
  uint32_t infoSize;
  uint32_t bits;
  bool topDown;
  uint32_t gap;  // bytes between the headers and the pixels, named by the pixel-data offset
  bool masks;    // 32-bit pixels laid out by colour masks (red in the low byte)
};

// Names the case in test output.
void PrintTo(const Form& f, std::ostream* os) { *os << f.what; }

// A 3 x 2 picture, top row first: red, green, blue over white, black, grey.
const uint8_t kTopFirst[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                    {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};

std::vector<uint8_t> Encode(const Form& f) {
  std::vector<uint8_t> bytes;
  auto put = [&](uint32_t value, int size) { AppendLe(bytes, value, size); };
  const uint32_t compression = f.masks ? 3 : 0;
  const bool shortHeaderMasks = f.masks && f.infoSize < 52;
  const uint32_t offset = 14 + f.infoSize + (shortHeaderMasks ? 12 : 0) + f.gap;
  bytes = {'B', 'M'};
  put(0, 4);  // file size: not looked at
  put(0, 4);
  put(offset, 4);
  put(f.infoSize, 4);
  put(3, 4);
  put(static_cast<uint32_t>(f.topDown ? -2 : 2), 4);
  put(1, 2);
  put(f.bits, 2);
  put(compression, 4);
  while (bytes.size() < 14 + 40) bytes.push_back(0);
  if (f.masks) {
    put(0x000000FF, 4);
    put(0x0000FF00, 4);
    put(0x00FF0000, 4);
  }
  bytes.resize(offset, 0x5A);  // the rest of the header, then the gap, filled with noise
  for (int k = 0; k < 2; ++k) {
    const int y = f.topDown ? k : 1 - k;
    size_t written = 0;
    for (const auto& c : kTopFirst[y]) {
      if (f.masks) {
        put(c[0] | c[1] << 8 | c[2] << 16 | 0xFFu << 24, 4);
      } else {
        bytes.insert(bytes.end(), {c[2], c[1], c[0]});
        if (f.bits == 32) bytes.push_back(0x77);
      }
      written += f.bits / 8;
    }
    for (; written % 4; ++written) bytes.push_back(0);
  }
  return bytes;
}

class HeroPicture : public testing::TestWithParam<Form> {};

TEST_P(HeroPicture, ReadsAsTheSamePicture) {
  testing_support::ScratchFolder folder(false);
  const std::vector<uint8_t> bytes = Encode(GetParam());
  std::ofstream("Hero.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  DibPicture picture;
  ASSERT_TRUE(LoadDibPicture("Hero.bmp", &picture));
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  std::vector<uint8_t> bottomFirst;
  for (int y : {1, 0})
    for (const auto& c : kTopFirst[y]) bottomFirst.insert(bottomFirst.end(), c, c + 3);
  EXPECT_EQ(picture.rgb, bottomFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HeroPicture,
    testing::Values(Form{"plain", 40, 24, false, 0, false},
                    Form{"pixels_at_a_later_offset", 40, 24, false, 30, false},
                    Form{"version_4_header", 108, 24, false, 0, false},
                    Form{"version_5_header", 124, 24, false, 0, false},
                    Form{"top_down_rows", 40, 24, true, 0, false},
                    Form{"plain_32_bit", 40, 32, false, 0, false},
                    Form{"32_bit_with_masks_after_the_header", 40, 32, false, 0, true},
                    Form{"32_bit_top_down_version_5_with_masks", 124, 32, true, 8, true}),
    [](const testing::TestParamInfo<Form>& info) { return std::string(info.param.what); });

TEST(HeroPicture, OtherFormsAreRefused) {
  testing_support::ScratchFolder folder(false);
  for (uint32_t bits : {1u, 8u, 16u}) {
    Form form{"other_bits", 40, 24, false, 0, false};
    std::vector<uint8_t> bytes = Encode(form);
    bytes[28] = static_cast<uint8_t>(bits);
    std::ofstream("Hero.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    DibPicture picture;
    EXPECT_FALSE(LoadDibPicture("Hero.bmp", &picture)) << bits;
  }
}

}  // namespace
