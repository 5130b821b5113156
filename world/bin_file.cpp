#include "world/bin_file.h"

#include <filesystem>
#include <system_error>

CBinFile::~CBinFile() { Close(); }

bool CBinFile::Open(const char* path, const char* mode) {
  Close();
  // Only a regular file is read: a FIFO would block the game for ever and a device never ends.
  // Names are UTF-8 (on Windows too, by the programs' manifest); std::filesystem is told so.
  std::error_code error;
  if (mode[0] == 'r' && !std::filesystem::is_regular_file(std::filesystem::u8path(path), error))
    return false;
  m_pFile = std::fopen(path, mode);
  return m_pFile != nullptr;
}

void CBinFile::Close() {
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
}

size_t CBinFile::Read(void* buffer, size_t size) {
  return m_pFile ? std::fread(buffer, 1, size, m_pFile) : 0;
}
