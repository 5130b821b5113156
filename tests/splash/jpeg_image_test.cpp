// Decoding JPEG files written by the tests with libjpeg.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "splash/jpeg_image.h"
#include "tests/splash/jpeg_fixture.h"
#include "tests/support/scratch_environment.h"

namespace {

// Registered during static initialization, so gtest sets this environment up before any test runs;
// the tests below write and load files by bare relative names.
const auto* const kScratch = ::testing::AddGlobalTestEnvironment(new testing_support::ScratchEnvironment);


using Samples = std::vector<uint8_t>;

// Four flat 8 x 8 quarters, so that the lossy coding keeps their colours.
Samples Quarter(int x, int y, const Samples (&colours)[4]) { return colours[(y >= 8) * 2 + (x >= 8)]; }

// Pixels are packed RGB with a row stride of 3 * Width: for width 13, pixel (2, 1) starts at 3 *
// (13 + 2) = 45. The size_t cast keeps the product out of int range, and the tolerance of 4
// absorbs JPEG rounding.
void ExpectRgb(const CJpegImage& image, int x, int y, const Samples& rgb) {
  const uint8_t* p = image.Pixels() + 3 * (static_cast<size_t>(y) * image.Width() + x);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(p[c], rgb[c], 4) << "pixel " << x << "," << y << " channel " << c;
}

TEST(JpegImage, RowsNotAMultipleOfFourBytesArePackedWithoutShear) {
  // 13 pixels make rows of 39 bytes; any padding between rows would shift every later row.
  static const Samples colours[4] = {{230, 20, 20}, {20, 230, 20}, {20, 20, 230}, {240, 240, 240}};
  JpegFixture fixture;
  fixture.width = 13;
  // Index (y >= 8) * 2 + (x >= 8): pixel (10, 3) takes colours[1]. With width 13 the right-hand
  // quarters are only 5 columns wide.
  fixture.sample = [](int x, int y) { return Quarter(x, y, colours); };
  WriteFile("colour.jpg", EncodeJpeg(fixture));

  CJpegImage image;
  ASSERT_TRUE(image.Load("colour.jpg")) << CJpegImage::LastError();
  ASSERT_EQ(image.Width(), 13);
  ASSERT_EQ(image.Height(), 16);
  // LastError is static and reads empty after a successful load.
  EXPECT_STREQ(CJpegImage::LastError(), "");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 13; ++x) ExpectRgb(image, x, y, Quarter(x, y, colours));
}

// Worked cases: {200, 100, 255, 230} gives 200 + 230 - 255 = 175, 100 + 230 - 255 = 75 and 255 +
// 230 - 255 = 230. In {10, 250, 128, 100}, 10 + 100 - 255 and 128 + 100 - 255 are negative and
// clamp to 0.
TEST(JpegImage, AdobeCmykBecomesRgbByAddingBlackAndDroppingAFullScale) {
  // red = max(0, C + K - 255), and so on for M and Y.
  static const Samples cmyk[4] = {{200, 100, 255, 230}, {10, 250, 128, 100}, {255, 255, 255, 255}, {0, 0, 0, 0}};
  static const Samples rgb[4] = {{175, 75, 230}, {0, 95, 0}, {255, 255, 255}, {0, 0, 0}};
  JpegFixture fixture;
  fixture.components = 4;
  // Input and file space are the same, so the encoder stores the four samples without converting
  // them.
  fixture.inSpace = fixture.fileSpace = JCS_CMYK;
  fixture.sample = [](int x, int y) { return Quarter(x, y, cmyk); };
  WriteFile("cmyk.jpg", EncodeJpeg(fixture));

  CJpegImage image;
  ASSERT_TRUE(image.Load("cmyk.jpg")) << CJpegImage::LastError();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ExpectRgb(image, x, y, Quarter(x, y, rgb));
}

TEST(JpegImage, GrayscaleIsExpandedToRgb) {
  // Each gray value is copied into all three channels. Width 11 makes rows of 33 bytes, another
  // width that needs no padding.
  static const Samples gray[4] = {{0}, {77}, {200}, {255}};
  static const Samples rgb[4] = {{0, 0, 0}, {77, 77, 77}, {200, 200, 200}, {255, 255, 255}};
  JpegFixture fixture;
  fixture.width = 11;
  fixture.components = 1;
  fixture.inSpace = fixture.fileSpace = JCS_GRAYSCALE;
  fixture.sample = [](int x, int y) { return Quarter(x, y, gray); };
  WriteFile("gray.jpg", EncodeJpeg(fixture));

  CJpegImage image;
  ASSERT_TRUE(image.Load("gray.jpg")) << CJpegImage::LastError();
  ASSERT_EQ(image.Width(), 11);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 11; ++x) ExpectRgb(image, x, y, Quarter(x, y, rgb));
}

// Red rises by 7 per column and green by 5 per row, and the uint8_t cast wraps them: x = 37 gives
// 259, stored as 3.
JpegFixture Stripes(int width, int height) {
  JpegFixture fixture;
  fixture.width = width;
  fixture.height = height;
  fixture.sample = [](int x, int y) {
    return Samples{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 128};
  };
  return fixture;
}

TEST(JpegImage, MarkersLongerThanTheReadBufferAreSkippedAcrossRefills) {
  JpegFixture fixture = Stripes(16, 8);
  fixture.commentSize = 10000;
  WriteFile("comment.jpg", EncodeJpeg(fixture));

  CJpegImage image;
  ASSERT_TRUE(image.Load("comment.jpg")) << CJpegImage::LastError();
  // Checks columns 0, 5, 10 and 15 of row 4 against the fixture's own samples.
  for (int x = 0; x < 16; x += 5) ExpectRgb(image, x, 4, fixture.sample(x, 4));
}

// libjpeg reports the missing data as a warning on stderr and still returns the full frame.
// Capturing stderr keeps the warning out of the test output and lets the test check it.
TEST(JpegImage, AFileCutInTheMiddleLoadsWithTheLibrarysWarning) {
  std::vector<uint8_t> bytes = EncodeJpeg(Stripes(64, 64));
  bytes.resize(bytes.size() / 2);
  WriteFile("cut.jpg", bytes);

  CJpegImage image;
  testing::internal::CaptureStderr();
  const bool loaded = image.Load("cut.jpg");
  const std::string warnings = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(loaded) << CJpegImage::LastError();
  EXPECT_EQ(image.Width(), 64);
  EXPECT_EQ(image.Height(), 64);
  EXPECT_NE(image.Pixels(), nullptr);
  EXPECT_NE(warnings.find("Premature end of JPEG file"), std::string::npos) << warnings;
}

// A valid picture whose frame header claims `width` x `height`.
std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> bytes, int width, int height) {
  // Stopping 8 bytes short keeps i + 8 in range. After the marker come two length bytes and one
  // precision byte, then height and width, big-endian: 65000 becomes 0xFD, 0xE8. Only the first
  // match is changed.
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {  // SOF0: length, precision, height, width
      bytes[i + 5] = static_cast<uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<uint8_t>(height);
      bytes[i + 7] = static_cast<uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<uint8_t>(width);
      break;
    }
  }
  return bytes;
}

// A progressive file carries several scans, which gives WithRepeatedLastScan one to copy.
JpegFixture Progressive() {
  JpegFixture fixture = Stripes(8, 8);
  fixture.progressive = true;
  return fixture;
}

JpegFixture TwoComponents() {
  JpegFixture fixture;
  fixture.components = 2;
  fixture.inSpace = fixture.fileSpace = JCS_UNKNOWN;
  fixture.sample = [](int, int) { return Samples{1, 2}; };
  return fixture;
}

// `what` names the case, `bytes` is the file's whole content, and `error` must appear somewhere in
// LastError.
struct Undecodable {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* error;  // part of the library's message
};

// Names the case in test output.
void PrintTo(const Undecodable& c, std::ostream* os) { *os << c.what; }

class JpegUndecodable : public testing::TestWithParam<Undecodable> {};

// A good picture is loaded first, so the test shows that a decoding failure clears the previous
// picture. A missing file does not clear it (see AMissingFileKeepsThePreviousPicture).
TEST_P(JpegUndecodable, FailsWithTheMessageAndLeavesNoPicture) {
  CJpegImage image;
  WriteFile("good.jpg", EncodeJpeg(Stripes(8, 8)));
  ASSERT_TRUE(image.Load("good.jpg"));
  WriteFile("bad.jpg", GetParam().bytes);
  EXPECT_FALSE(image.Load("bad.jpg"));
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_EQ(image.Pixels(), nullptr);
  EXPECT_NE(std::string(CJpegImage::LastError()).find(GetParam().error), std::string::npos)
      << CJpegImage::LastError();

  // The next good picture loads as if nothing had happened.
  EXPECT_TRUE(image.Load("good.jpg"));
  EXPECT_STREQ(CJpegImage::LastError(), "");
}

// The last argument makes each case's `what` the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Files, JpegUndecodable,
    testing::Values(
        Undecodable{"empty", {}, "Empty input file"},
        Undecodable{"not_a_jpeg", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8}, "Not a JPEG file"},
        Undecodable{"header_only", {0xFF, 0xD8}, "contains no image"},
        // Decoding starts, but no colour space the picture can be shown in comes out.
        Undecodable{"two_components", EncodeJpeg(TwoComponents()), "too few scanlines"},
        Undecodable{"huge", WithClaimedSize(EncodeJpeg(Stripes(8, 8)), 65000, 65000), "too large"},
        Undecodable{"scan_bomb", WithRepeatedLastScan(EncodeJpeg(Progressive()), 1000),
                    "too many scans"}),
    [](const testing::TestParamInfo<Undecodable>& info) { return std::string(info.param.what); });

// One repeated scan stays under the library's limit, unlike the 1000 of the scan_bomb case. The
// captured stderr is thrown away.
TEST(JpegImage, AProgressivePictureWithARepeatedScanStillLoads) {
  WriteFile("progressive.jpg", WithRepeatedLastScan(EncodeJpeg(Progressive()), 1));
  CJpegImage image;
  testing::internal::CaptureStderr();  // the library warns of the repeated scan
  EXPECT_TRUE(image.Load("progressive.jpg")) << CJpegImage::LastError();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(image.Width(), 8);
}

// `fresh` shows that an image never loaded reports width 0 and no pixels. A missing file fails
// before any decoding, so `image` keeps its 8-pixel picture.
TEST(JpegImage, AMissingFileKeepsThePreviousPicture) {
  CJpegImage fresh;
  EXPECT_FALSE(fresh.Load("no such picture.jpg"));
  EXPECT_EQ(fresh.Width(), 0);
  EXPECT_EQ(fresh.Pixels(), nullptr);

  CJpegImage image;
  WriteFile("good.jpg", EncodeJpeg(Stripes(8, 8)));
  ASSERT_TRUE(image.Load("good.jpg"));
  EXPECT_FALSE(image.Load("no such picture.jpg"));
  EXPECT_EQ(image.Width(), 8);
  EXPECT_NE(image.Pixels(), nullptr);
}

}  // namespace
