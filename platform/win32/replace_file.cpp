#include "platform/replace_file.h"

#include <windows.h>

#include <algorithm>

#include "file_names.h"

namespace plat {
namespace {

// Saves take turns over a few seconds at most: each try that finds the way blocked waits this long.
constexpr int kTries = 250;
constexpr DWORD kNapMs = 20;

bool Blocked(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Deletes what stands at the temporary name: opened alone and deleted as it closes, the entry
// itself (a link is not followed). Another save's own temporary file is open, and so not taken:
// ERROR_SHARING_VIOLATION tells the caller to wait its turn. A read-only file loses that
// attribute first, as a planted or left-over file must not stop the save.
DWORD ClearAway(const std::string& temp) {
  DWORD attributes = GetFileAttributesA(temp.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    attributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(temp.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
  }
  HANDLE planted = CreateFileA(temp.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (planted == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(planted);
  return ERROR_SUCCESS;
}

// Creates the one temporary file of `path`'s saves, fresh and exclusively: whatever already stands
// at its name (a save cut short, a planted file) is cleared away, never written. The file is held
// open until it has replaced the old one, so no other save can take it away meanwhile; it shares
// only its deleting, which the replacing needs. A folder at its name stays, and the save fails.
HANDLE CreateTemp(const std::string& temp) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    DWORD error = GetLastError();
    DWORD attributes = GetFileAttributesA(temp.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) break;
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
      error = ClearAway(temp);
      if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) continue;
    }
    if (!Blocked(error)) break;
    Sleep(kNapMs);
  }
  return INVALID_HANDLE_VALUE;
}

// The temporary file takes the old one's place; a program reading the old file for a moment (a
// game starting up) is waited for.
bool MoveOver(const std::string& temp, const char* path) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    if (!Blocked(GetLastError())) break;
    Sleep(kNapMs);
  }
  return false;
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
  const std::string temp = std::string(path) + names::kSaveTempSuffix;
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
  const bool saved = written && MoveOver(temp, path);
  // A save that failed leaves no temporary file: it goes as its handle closes.
  if (!saved) {
    failure = Why(written ? std::string(path) : temp);
    DeleteFileA(temp.c_str());
  }
  CloseHandle(file);
  return saved;
}

}  // namespace plat
