#include "platform/replace_file.h"

#include <windows.h>

#include <algorithm>

namespace plat {
namespace {

// Creates the one temporary file of `path`'s saves, fresh and exclusively: whatever already stands
// at its name (a save cut short, a planted link) is deleted, the entry only, never written. Another
// game saving at the same moment holds it open, and this one waits its turn (a few seconds at
// most). A folder at its name stays, and the save fails.
HANDLE CreateTemp(const std::string& temp) {
  for (int attempt = 0; attempt < 250; ++attempt) {
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
      DWORD attributes = GetFileAttributesA(temp.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) break;
      if (DeleteFileA(temp.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) continue;
      error = GetLastError();
    }
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) break;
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
  HANDLE file = CreateTemp(temp);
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
