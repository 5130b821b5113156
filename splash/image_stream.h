// The byte source a picture is decoded from: one file, read from start to end.
#pragma once

#include <cstddef>
#include <string>

#include "world/bin_file.h"

class CImageStream {
 public:
  explicit CImageStream(const char* fileName) : m_strName(fileName) {}

  bool OpenRead() { return m_file.Open(m_strName.c_str(), "rb"); }
  // Returns the number of bytes read, 0 at the end.
  size_t Read(void* buffer, size_t size) { return m_file.Read(buffer, size); }
  void Close() { m_file.Close(); }

 private:
  std::string m_strName;
  CBinFile m_file;
};
