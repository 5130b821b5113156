// The program's icon: the picture the menu entries show (Boomvale.png in the game folder) is the
// drawing compiled into the programs, at 256 px, and a PNG reader takes it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/program_icon.h"
#include "tests/support/prerequisite.h"

namespace {

TEST(ProgramIcon, TheMenuPictureIsTheProgramsOwnAt256Pixels) {
  const char* folder = std::getenv("BOOMVALE_GAME_DIR");
  REQUIRE_PREREQUISITE(folder, "no game folder");
  REQUIRE_PREREQUISITE(std::system("test -x /usr/bin/convert") == 0, "no ImageMagick convert");
  const std::string png = std::string(folder) + "/Boomvale.png";
  const std::string raw = testing::TempDir() + "/icon.rgba";
  ASSERT_EQ(std::system(("/usr/bin/convert '" + png + "' -depth 8 rgba:'" + raw + "'").c_str()), 0);
  std::ifstream in(raw, std::ios::binary);
  const std::vector<unsigned char> decoded((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
  constexpr int kMenu = 256;
  ASSERT_EQ(decoded.size(), size_t(kMenu) * kMenu * 4);
  // Scaled down to the compiled large icon (averaging premultiplied colour), it is that icon but
  // for the rounding of edges drawn from fewer samples.
  const plat::ProgramIcon& icon = plat::kProgramIconLarge;
  const int block = kMenu / icon.size;
  double difference = 0;
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int by = 0; by < block; ++by) {
        for (int bx = 0; bx < block; ++bx) {
          const unsigned char* p = &decoded[(size_t(y * block + by) * kMenu + x * block + bx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3] / 255.0;
          sum[3] += p[3];
        }
      }
      const unsigned char* q = &icon.rgba[(size_t(y) * icon.size + x) * 4];
      for (int c = 0; c < 3; ++c) difference += std::fabs(sum[c] / (block * block) - q[c] * q[3] / 255.0);
      difference += std::fabs(sum[3] / (block * block) - q[3]);
    }
  }
  EXPECT_LT(difference / (icon.size * icon.size * 4), 3.0);
}

// A tile with rounded corners: the corners are clear, the middle is opaque, in both sizes.
TEST(ProgramIcon, BothSizesAreARoundedTile) {
  for (const plat::ProgramIcon* icon : {&plat::kProgramIconSmall, &plat::kProgramIconLarge}) {
    SCOPED_TRACE(icon->size);
    auto alpha = [icon](int x, int y) { return icon->rgba[(size_t(y) * icon->size + x) * 4 + 3]; };
    const int last = icon->size - 1;
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(last, last), 0);
    EXPECT_EQ(alpha(icon->size / 2, icon->size / 2), 255);
  }
}

}  // namespace
