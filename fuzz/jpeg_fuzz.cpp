// Feeds arbitrary bytes to the JPEG decoder of the title picture, twice: a failed load must leave
// no picture and a message, and two loads of the same bytes must give the same picture.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_files.h"
#include "splash/jpeg_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = InMemoryFile(data, size);
  if (path.empty()) return 0;
  CJpegImage first, second;
  const bool loaded = first.Load(path.c_str());
  if (!loaded) {
    if (first.Pixels() || first.Width() || first.Height() || !*CJpegImage::LastError()) __builtin_trap();
    return 0;
  }
  if (!second.Load(path.c_str()) || second.Width() != first.Width() || second.Height() != first.Height())
    __builtin_trap();
  const size_t bytes = static_cast<size_t>(first.Width()) * first.Height() * 3;
  if (std::memcmp(first.Pixels(), second.Pixels(), bytes) != 0) __builtin_trap();
  return 0;
}
