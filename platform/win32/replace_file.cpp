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

// The system's words for the last error with `path`, for the player.
std::string Why(const std::string& path) {
  const DWORD error = GetLastError();
  char text[512] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n')) --length;
  if (length == 0) return path + ": error " + std::to_string(error);
  return path + ": " + std::string(text, length);
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::function<std::string()>& compose,
                        std::string& failure) {
  // A read-only score file stays as it is.
  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    failure = std::string(path) + " is read-only or a folder";
    return false;
  }
  const std::string temp = std::string(path) + ".new";
  // Holding the temporary file open is this save's turn: the content is made from the file as
  // the save before left it.
  HANDLE file = CreateTemp(temp);
  if (file == INVALID_HANDLE_VALUE) {
    failure = Why(temp);
    return false;
  }
  const std::string content = compose();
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
    failure = Why(written ? std::string(path) : temp);
    DeleteFileA(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
