/*
 * Hands each of the three calls to the header-only readers in regular_read.h, so every caller
 * judges and reads files the same way.
 */
#include "platform/regular_file.h"

#include "platform/regular_read.h"

namespace plat {

FILE* OpenRegularFile(const std::string& path) { return regular::OpenStream(path.c_str()); }

bool ReadFileAt(FILE* file, uint64_t offset, size_t count, uint8_t* out) {
  return regular::ReadAt(file, offset, count, out);
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  return regular::Read(path.c_str(), maxBytes, bytes);
}

}  // namespace plat
