#include "platform/regular_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace plat {

// Windows has no FIFOs among a folder's files; its device names (CON, NUL, COM1 ...) are not
// regular files and are refused here before they are opened.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > maxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte more than the size shows a file that grew since its size was taken.
  bytes.resize(static_cast<size_t>(size) + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const size_t got = static_cast<size_t>(in.gcount());
  if (in.bad() || got > size) {
    bytes.clear();
    return false;
  }
  bytes.resize(got);
  return true;
}

}  // namespace plat
