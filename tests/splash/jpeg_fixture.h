// Small JPEG files written with libjpeg for the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <cstdio>  // jpeglib.h needs FILE and size_t

#include <jpeglib.h>

struct JpegFixture {
  int width = 16;
  int height = 16;
  int components = 3;
  J_COLOR_SPACE inSpace = JCS_RGB;
  J_COLOR_SPACE fileSpace = JCS_YCbCr;
  // The components of pixel (x, y), y from the top.
  std::function<std::vector<uint8_t>(int x, int y)> sample;
  size_t commentSize = 0;  // a comment marker of this many bytes before the picture data
  bool progressive = false;
};

// Quality 100 without chroma subsampling, so flat 8 x 8 blocks come back nearly exact.
std::vector<uint8_t> EncodeJpeg(const JpegFixture& fixture);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A progressive picture's bytes with its last scan repeated `times` more: a scan bomb in small.
std::vector<uint8_t> WithRepeatedLastScan(std::vector<uint8_t> bytes, int times);
