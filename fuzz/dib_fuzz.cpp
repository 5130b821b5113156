// Feeds arbitrary bytes to the hero pictures' BMP reader and checks the picture it gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "world/dib_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = InMemoryFile(data, size);
  if (path.empty()) return 0;
  DibPicture picture;
  if (!LoadDibPicture(path.c_str(), &picture)) return 0;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != 3 * static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
    __builtin_trap();
  return 0;
}
