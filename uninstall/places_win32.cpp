// Windows: ".lnk" and ".url" shortcuts, and the shell's own folders for the user's Programs
// menu and desktop.
#include <shlobj.h>
#include <windows.h>

#include "uninstall/places.h"
#include "uninstall/user_folders.h"

namespace uninst {
namespace {

// "" when the shell has no such folder or it does not fit the value buffer.
std::string ShellFolder(int csidl) {
  char path[MAX_PATH];
  if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  std::string folder(path);
  return folder.size() < VALUE_BUFFER ? folder : std::string();
}

}  // namespace

const char* const kMenuFolder = "Boomvale";
const std::vector<const char*> kMenuEntries = {"Boomvale.lnk", "BoomvaleUninst.lnk", "Quillfen.url"};
const std::vector<const char*> kDesktopEntries = {"Boomvale.lnk", "Quillfen.url"};
const char kPathSeparator = '\\';

// DeleteFileA removes a symbolic link itself and refuses a directory.
bool DeleteFileAt(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

// A folder that is a junction or a symbolic link is not entered.
bool DeleteFileInFolder(const std::string& folder, const char* name) {
  DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  return DeleteFileA((folder + kPathSeparator + name).c_str()) != 0;
}

// RemoveDirectoryA removes only an empty directory, and a directory link as the link.
bool RemoveFolderAt(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }

std::string UserProgramsFolder() { return ShellFolder(CSIDL_PROGRAMS); }
std::string UserDesktopFolder() { return ShellFolder(CSIDL_DESKTOPDIRECTORY); }

}  // namespace uninst
