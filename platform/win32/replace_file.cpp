#include "platform/replace_file.h"

#include <windows.h>

#include <algorithm>

namespace plat {
namespace {

// Opens the one temporary file of `path`'s saves, exclusively: another game saving at the same
// moment holds it open, and this one waits its turn (a few seconds at most).
HANDLE OpenTemp(const std::string& temp) {
  for (int attempt = 0; attempt < 250; ++attempt) {
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) return file;
    Sleep(20);
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::string& content) {
  // A read-only score file stays as it is.
  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  const std::string temp = std::string(path) + ".new";
  HANDLE file = OpenTemp(temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  for (size_t done = 0; written && done < content.size();) {
    DWORD count = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1 << 20));
    written = WriteFile(file, content.data() + done, chunk, &count, nullptr) && count > 0;
    done += count;
  }
  written = FlushFileBuffers(file) && written;
  written = CloseHandle(file) && written;
  if (!written ||
      !MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
