// The system's part of reading a file only when it is a regular file (platform/regular_read.h):
// opening it, judging it on the open file, reading and closing. The same header in posix/.
#pragma once

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace plat::regular {

// A descriptor of `path` when it is a regular file, with its size; -1 otherwise. The type is
// taken from the open file: a device's name (CON, NUL, COM1 ...) opens a character device and a
// pipe's name a pipe, and both are closed unread; a folder does not open at all. Names are UTF-8
// (by the programs' manifest); std::filesystem is told so, and a name that is no UTF-8 is no file.
inline int Open(const char* path, size_t& size) {
  int fd = -1;
  try {
    fd = _wopen(std::filesystem::u8path(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  } catch (...) {
    return -1;
  }
  if (fd < 0) return -1;
  struct _stat64 info;
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG || info.st_size < 0) {
    _close(fd);
    return -1;
  }
  size = static_cast<size_t>(info.st_size);
  return fd;
}

// Up to `count` bytes into `buffer`: how many were read, 0 at the end, -1 on an error.
inline long ReadSome(int fd, void* buffer, size_t count) {
  return _read(fd, buffer, static_cast<unsigned>(count > INT_MAX ? INT_MAX : count));
}

// Exactly `count` bytes at `offset` of an open stream (files may exceed 4 GiB); false when they
// are not all there.
inline bool ReadAt(FILE* file, uint64_t offset, size_t count, uint8_t* out) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
  return _fseeki64(file, static_cast<int64_t>(offset), SEEK_SET) == 0 &&
         std::fread(out, 1, count, file) == count;
}

inline void Close(int fd) { _close(fd); }

// A stream reading the descriptor, in binary; null when none is made.
inline FILE* StreamOf(int fd) { return _fdopen(fd, "rb"); }

}  // namespace plat::regular
