// Feeds arbitrary bytes to the hero pictures' BMP reader and checks the picture it gives.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "world/dib_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader opens files by name: the bytes go into an anonymous in-memory file.
  static const int fd = memfd_create("dib_fuzz", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  DibPicture picture;
  if (!LoadDibPicture(path.c_str(), &picture)) return 0;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != 3 * static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
    __builtin_trap();
  return 0;
}
