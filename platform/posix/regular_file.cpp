#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace {

// Reads the `size` bytes of an open file; false when a read fails or the file has grown since its
// size was taken (it is then no longer the file that was measured).
bool ReadAll(int fd, size_t size, std::vector<uint8_t>& bytes) {
  bytes.resize(size + 1);  // room for one byte more shows a file that grew
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) return false;
      break;
    }
    have += static_cast<size_t>(got);
  }
  if (have > size) return false;
  bytes.resize(have);
  return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  const bool fits = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                    static_cast<uintmax_t>(info.st_size) <= maxBytes;
  const bool read = fits && ReadAll(fd, static_cast<size_t>(info.st_size), bytes);
  close(fd);
  if (!read) bytes.clear();
  return read;
}

}  // namespace plat
