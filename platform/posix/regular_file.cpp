#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace plat {
namespace {

// A descriptor of `path` when it is a regular file, with its size; -1 otherwise. O_NONBLOCK:
// opening a FIFO for reading would otherwise wait for a writer, for ever. The type is taken from
// the open file itself, so nothing swapped in after a check is read.
int OpenRegular(const std::string& path, size_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    close(fd);
    return -1;
  }
  size = static_cast<size_t>(info.st_size);
  return fd;
}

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

FILE* OpenRegularFile(const std::string& path) {
  size_t size = 0;
  const int fd = OpenRegular(path, size);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

bool ReadFileAt(FILE* file, uint64_t offset, size_t count, uint8_t* out) {
  if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  size_t have = 0;
  while (have < count) {
    const ssize_t got =
        pread(fileno(file), out + have, count - have, static_cast<off_t>(offset + have));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    have += static_cast<size_t>(got);
  }
  return true;
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  size_t size = 0;
  const int fd = OpenRegular(path, size);
  if (fd < 0) return false;
  const bool read = size <= maxBytes && ReadAll(fd, size, bytes);
  close(fd);
  if (!read) bytes.clear();
  return read;
}

}  // namespace plat
