#include "world/bin_file.h"

#include "platform/regular_file.h"

CBinFile::~CBinFile() { Close(); }

bool CBinFile::Open(const char* path, const char* mode) {
  Close();
  // Only a regular file is read: a FIFO would block the game for ever and a device never ends.
  m_pFile = mode[0] == 'r' ? plat::OpenRegularFile(path) : std::fopen(path, mode);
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
