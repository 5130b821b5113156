// Reading a file the game was handed by its folder: only a regular file, never waited for, and
// never more than the caller is prepared to hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The whole of `path` when it is a regular file of at most `maxBytes`. False, with `bytes` empty,
// for a missing or unreadable file, a larger one, and anything that is not a regular file: a FIFO
// or a device is not opened in a way that waits for a writer, and a folder is not read.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace plat
