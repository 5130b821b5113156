// Which wave files reach the mixer: plain PCM it converts safely, nothing else.
#include "platform/wave_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace {

// Wraps the byte-buffer form of plat::ReadPlayableWave for cases that need only the verdict; the
// format it fills in is dropped.
bool IsPlayableWave(const uint8_t* data, size_t size) {
  plat::WaveFormat format;
  return plat::ReadPlayableWave(data, size, format);
}

// One header to judge: the name shown in test output, the layout EncodeWave turns into bytes, and
// whether ReadPlayableWave should accept it.
struct Case {
  const char* what;
  WaveLayout wave;
  bool playable;
};

// Names the case in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Starts from the default layout, the playable stereo 16-bit wave, and applies one change, so each
// case states only what it alters.
WaveLayout With(void (*change)(WaveLayout&)) {
  WaveLayout w;
  change(w);
  return w;
}

class WaveCheck : public testing::TestWithParam<Case> {};

TEST_P(WaveCheck, DecidesPlayability) {
  const std::vector<uint8_t> bytes = EncodeWave(GetParam().wave);
  EXPECT_EQ(IsPlayableWave(bytes.data(), bytes.size()), GetParam().playable);
}

// The rates bracket the accepted range from both sides: 8000 and 192000 pass, while 7999 and
// 192001 fail.
INSTANTIATE_TEST_SUITE_P(
    Headers, WaveCheck,
    testing::Values(
        Case{"stereo_16_bit", WaveLayout{}, true},
        Case{"mono_8_bit_at_8_khz", With([](WaveLayout& w) { w.channels = 1, w.bits = 8, w.rate = 8000; }), true},
        Case{"at_192_khz", With([](WaveLayout& w) { w.rate = 192000; }), true},
        // The mixer's converter overruns its buffer on this one.
        Case{"one_hertz", With([](WaveLayout& w) { w.rate = 1; }), false},
        Case{"below_8_khz", With([](WaveLayout& w) { w.rate = 7999; }), false},
        Case{"above_192_khz", With([](WaveLayout& w) { w.rate = 192001; }), false},
        Case{"float_samples", With([](WaveLayout& w) { w.format = 3, w.bits = 32; }), false},
        Case{"three_channels", With([](WaveLayout& w) { w.channels = 3; }), false},
        Case{"24_bit", With([](WaveLayout& w) { w.bits = 24; }), false},
        Case{"wrong_block_size", With([](WaveLayout& w) { w.blockAlignExtra = 2; }), false},
        Case{"data_past_the_end", With([](WaveLayout& w) { w.dataSizeExtra = 1; }), false},
        Case{"no_format_chunk", With([](WaveLayout& w) { w.formatChunk = false; }), false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(WaveCheck, CutHeadersAndOtherFilesAreUnplayable) {
  const std::vector<uint8_t> whole = EncodeWave(WaveLayout{});
  // Every prefix of fewer than 44 bytes, down to the empty one, is rejected; the streamed size
  // names the cut that slipped through.
  for (size_t size = 0; size < 44; ++size)
    EXPECT_FALSE(IsPlayableWave(whole.data(), size)) << size;
  const std::string text = "RIFF\x04\0\0\0AVI ";
  EXPECT_FALSE(IsPlayableWave(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A file is judged by its header: the format and the place of its samples are read without a byte
// of the samples, however many they are.
TEST(WaveCheck, TheHeaderAloneTellsTheFormatAndWhereTheSamplesLie) {
  WaveLayout w;
  // dataBytes 0 leaves the samples out of the encoding, while dataSizeExtra makes the data chunk
  // claim 64 << 20 = 67,108,864 bytes that are not there.
  w.channels = 1, w.bits = 8, w.rate = 8000, w.dataBytes = 0, w.dataSizeExtra = 64 << 20;
  const std::vector<uint8_t> header = EncodeWave(w);  // the samples themselves left out
  size_t furthest = 0;
  // Serves reads from the header alone and records the furthest byte asked for; any request past
  // the header fails, since the samples are absent.
  const plat::WaveReader read = [&](uint64_t offset, size_t count, uint8_t* out) {
    furthest = std::max<size_t>(furthest, offset + count);
    if (offset + count > header.size()) return false;
    std::copy_n(header.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
    return true;
  };
  plat::WaveFormat format;
  // The file size given is the header plus the claimed 64 MiB, so the data chunk ends exactly at
  // the file's end.
  ASSERT_TRUE(plat::ReadPlayableWave(read, header.size() + (64u << 20), format));
  // Shows that no sample byte was requested.
  EXPECT_LE(furthest, header.size());
  EXPECT_EQ(format.channels, 1u);
  EXPECT_EQ(format.rate, 8000u);
  EXPECT_EQ(format.bits, 8u);
  EXPECT_EQ(format.dataBytes, 64u << 20);
  // dataEnd is the end offset of the samples: the header size plus 67,108,864.
  EXPECT_EQ(format.dataEnd, header.size() + (64u << 20));
}

}  // namespace
