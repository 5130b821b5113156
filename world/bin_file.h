// An owned handle of buffered file input/output, closed when the object goes.
#pragma once

#include <cstddef>
#include <cstdio>

class CBinFile {
 public:
  CBinFile() = default;
  CBinFile(const CBinFile&) = delete;
  CBinFile& operator=(const CBinFile&) = delete;
  virtual ~CBinFile();

  // Opens `path` with fopen's `mode`; an open file is closed first. For reading (always binary),
  // only a regular file opens (a FIFO, device or folder gives false, without waiting).
  bool Open(const char* path, const char* mode);
  void Close();
  // Reads up to `size` bytes; returns how many arrived (0 at the end, on error or when closed).
  size_t Read(void* buffer, size_t size);
  bool IsOpen() const { return m_pFile != nullptr; }

 private:
  FILE* m_pFile = nullptr;
};
