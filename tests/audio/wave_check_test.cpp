// Which wave files reach the mixer: plain PCM it converts safely, nothing else.
#include "platform/wave_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Describes a header to encode. The defaults give valid 16-bit stereo PCM at 22050 Hz with 64 data
// bytes, and the Extra fields skew the stated sizes away from what the format implies.
struct Wave {
  uint16_t format = 1;
  uint16_t channels = 2;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t dataBytes = 64;
  int32_t dataSizeExtra = 0;  // added to the data chunk's stated size
  int32_t blockAlignExtra = 0;
  bool formatChunk = true;
};

// Writes the file little-endian: the RIFF header, an optional 16-byte fmt chunk, then the data
// chunk filled with 0x40. With the defaults that is 12 + 24 + 8 + 64 = 108 bytes.
std::vector<uint8_t> Encode(const Wave& w) {
  std::vector<uint8_t> out;
  auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  // With the defaults, 2 * 16 / 8 = 4 bytes per frame, so the byte rate is 22050 * 4 = 88200.
  const uint32_t block = w.channels * w.bits / 8 + w.blockAlignExtra;
  tag("RIFF");
  // This is a placeholder for the RIFF size, which is patched once the whole file exists.
  put(0, 4);
  tag("WAVE");
  if (w.formatChunk) {
    tag("fmt ");
    put(16, 4);
    put(w.format, 2);
    put(w.channels, 2);
    put(w.rate, 4);
    put(w.rate * block, 4);
    put(block, 2);
    put(w.bits, 2);
  }
  tag("data");
  // A positive skew states more data than is written, so the chunk claims bytes past the end.
  put(w.dataBytes + w.dataSizeExtra, 4);
  out.resize(out.size() + w.dataBytes, 0x40);
  // The RIFF size counts everything after its own 8-byte tag and size field, for example 100 for
  // the default file.
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return out;
}

struct Case {
  const char* what;
  Wave wave;
  bool playable;
};

// Names the case in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Each case applies one change to the playable default, so it differs only in the named way.
Wave With(void (*change)(Wave&)) {
  Wave w;
  change(w);
  return w;
}

class WaveCheck : public testing::TestWithParam<Case> {};

TEST_P(WaveCheck, DecidesPlayability) {
  const std::vector<uint8_t> bytes = Encode(GetParam().wave);
  EXPECT_EQ(plat::IsPlayableWave(bytes.data(), bytes.size()), GetParam().playable);
}

// gtest test names accept only letters, digits and underscores, which is why each case's what is
// written with underscores.
INSTANTIATE_TEST_SUITE_P(
    Headers, WaveCheck,
    testing::Values(
        Case{"stereo_16_bit", Wave{}, true},
        Case{"mono_8_bit_at_8_khz", With([](Wave& w) { w.channels = 1, w.bits = 8, w.rate = 8000; }), true},
        Case{"at_192_khz", With([](Wave& w) { w.rate = 192000; }), true},
        // The mixer's converter overruns its buffer on this one.
        Case{"one_hertz", With([](Wave& w) { w.rate = 1; }), false},
        Case{"below_8_khz", With([](Wave& w) { w.rate = 7999; }), false},
        Case{"above_192_khz", With([](Wave& w) { w.rate = 192001; }), false},
        Case{"float_samples", With([](Wave& w) { w.format = 3, w.bits = 32; }), false},
        Case{"three_channels", With([](Wave& w) { w.channels = 3; }), false},
        Case{"24_bit", With([](Wave& w) { w.bits = 24; }), false},
        Case{"wrong_block_size", With([](Wave& w) { w.blockAlignExtra = 2; }), false},
        Case{"data_past_the_end", With([](Wave& w) { w.dataSizeExtra = 1; }), false},
        Case{"no_format_chunk", With([](Wave& w) { w.formatChunk = false; }), false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(WaveCheck, CutHeadersAndOtherFilesAreUnplayable) {
  const std::vector<uint8_t> whole = Encode(Wave{});
  // The default file's header is 44 bytes, so every shorter prefix, from empty upward, is cut
  // before its data.
  for (size_t size = 0; size < 44; ++size)
    EXPECT_FALSE(plat::IsPlayableWave(whole.data(), size)) << size;
  const std::string text = "RIFF\x04\0\0\0AVI ";
  EXPECT_FALSE(plat::IsPlayableWave(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace
