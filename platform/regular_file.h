// Opening a file the game was handed by its folder: only a regular file, never waited for, and
// never read beyond what the caller is prepared to hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// `path` opened for binary reading when it is a regular file; null for a missing or unreadable
// file and for anything else: a FIFO or a device is not opened in a way that waits for a writer,
// and a folder is not read. The file is the one checked, not one put in its place meanwhile.
FILE* OpenRegularFile(const std::string& path);

// Reads `count` bytes at `offset` of an open file into `out` (any offset: files may exceed 4 GiB);
// false when they are not all there.
bool ReadFileAt(FILE* file, uint64_t offset, size_t count, uint8_t* out);

// The whole of `path` when OpenRegularFile takes it and it holds at most `maxBytes`. False, with
// `bytes` empty, otherwise (a larger file is not read at all).
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace plat
