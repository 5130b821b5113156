#include "platform/regular_file.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace plat {

// Windows has no FIFOs among a folder's files; its device names (CON, NUL, COM1 ...) are not
// regular files and are refused here before they are opened.
// Names are UTF-8, by the programs' manifest; std::filesystem is told so.
FILE* OpenRegularFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), error)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

bool ReadFileAt(FILE* file, uint64_t offset, size_t count, uint8_t* out) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
  return _fseeki64(file, static_cast<int64_t>(offset), SEEK_SET) == 0 &&
         std::fread(out, 1, count, file) == count;
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path), error);
  if (error || size > maxBytes) return false;
  FILE* file = OpenRegularFile(path);
  if (!file) return false;
  // One byte more than the size shows a file that grew since its size was taken.
  bytes.resize(static_cast<size_t>(size) + 1);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0 || got > size;
  std::fclose(file);
  if (failed) {
    bytes.clear();
    return false;
  }
  bytes.resize(got);
  return true;
}

}  // namespace plat
