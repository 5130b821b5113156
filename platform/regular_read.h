// Reading a file by name only when it is a regular file, judged on the open file itself, and only
// up to a cap. Header-only over the system's open_regular.h (posix/, win32/), so that tunedeck,
// which links none of the platform code, reads its music the way the game reads its own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "open_regular.h"

namespace plat::regular {

// Reads the `size` bytes of an open file; false when a read fails or the file has grown since its
// size was taken (it is then no longer the file that was measured).
inline bool ReadAll(int fd, size_t size, std::vector<uint8_t>& bytes) {
  bytes.resize(size + 1);  // room for one byte more shows a file that grew
  size_t have = 0;
  while (have < bytes.size()) {
    const long got = ReadSome(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0) return false;
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  if (have > size) return false;
  bytes.resize(have);
  return true;
}

// `path` opened for binary reading when Open takes it; null otherwise.
inline FILE* OpenStream(const char* path) {
  size_t size = 0;
  const int fd = Open(path, size);
  if (fd < 0) return nullptr;
  FILE* file = StreamOf(fd);
  if (!file) Close(fd);
  return file;
}

// The whole of `path` when Open takes it and it holds at most `maxBytes`; false, with `bytes`
// empty, otherwise (a larger file is not read at all).
inline bool Read(const char* path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  size_t size = 0;
  const int fd = Open(path, size);
  if (fd < 0) return false;
  const bool read = size <= maxBytes && ReadAll(fd, size, bytes);
  Close(fd);
  if (!read) bytes.clear();
  return read;
}

}  // namespace plat::regular
