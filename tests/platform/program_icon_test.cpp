// The program's icon: the picture the menu entries show (Boomvale.png in the game folder) is the
// one compiled into the programs, and a PNG reader takes it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/program_icon.h"
#include "tests/support/prerequisite.h"

namespace {

TEST(ProgramIcon, TheMenuPictureIsTheProgramsOwn) {
  const char* folder = std::getenv("BOOMVALE_GAME_DIR");
  REQUIRE_PREREQUISITE(folder, "no game folder");
  REQUIRE_PREREQUISITE(std::system("test -x /usr/bin/convert") == 0, "no ImageMagick convert");
  const std::string png = std::string(folder) + "/Boomvale.png";
  const std::string raw = testing::TempDir() + "/icon.rgba";
  ASSERT_EQ(std::system(("/usr/bin/convert '" + png + "' -depth 8 rgba:'" + raw + "'").c_str()), 0);
  std::ifstream in(raw, std::ios::binary);
  const std::vector<unsigned char> decoded((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
  const plat::ProgramIcon& icon = plat::kProgramIconLarge;
  ASSERT_EQ(decoded.size(), size_t(icon.size) * icon.size * 4);
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), icon.rgba));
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
