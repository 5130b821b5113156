#include "platform/replace_file.h"

#include <windows.h>

#include <algorithm>

namespace plat {

bool ReplaceFileContent(const char* path, const std::string& content) {
  // A name of our own beside the target; CREATE_NEW fails rather than reuse a stranger's file.
  std::string temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    temp = std::string(path) + "." + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(attempt);
    file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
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
