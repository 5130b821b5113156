// The system's part of reading a file only when it is a regular file (platform/regular_read.h):
// opening it without waiting, judging it on the open file, reading and closing. The same header
// in win32/.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace plat::regular {

// A descriptor of `path` when it is a regular file, with its size; -1 otherwise. O_NONBLOCK:
// opening a FIFO for reading would otherwise wait for a writer, for ever. The type is taken from
// the open file, so nothing put in the file's place after a check is read.
inline int Open(const char* path, size_t& size) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    close(fd);
    return -1;
  }
  size = static_cast<size_t>(info.st_size);
  return fd;
}

// Up to `count` bytes into `buffer`: how many were read, 0 at the end, -1 on an error.
inline long ReadSome(int fd, void* buffer, size_t count) {
  for (;;) {
    const ssize_t got = read(fd, buffer, count);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

// Exactly `count` bytes at `offset` of an open stream (files may exceed 4 GiB); false when they
// are not all there.
inline bool ReadAt(FILE* file, uint64_t offset, size_t count, uint8_t* out) {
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

inline void Close(int fd) { close(fd); }

// A stream reading the descriptor, in binary; null when none is made.
inline FILE* StreamOf(int fd) { return fdopen(fd, "rb"); }

}  // namespace plat::regular
