#include "world/bin_file.h"

CBinFile::~CBinFile() { Close(); }

bool CBinFile::Open(const char* path, const char* mode) {
  Close();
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
