// Linux: freedesktop menu entries and the XDG folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "uninstall/places.h"
#include "uninstall/user_folders.h"

namespace uninst {

// The uninstaller's own entry is only on the menu list; the desktop list holds the other two.
const char* const kMenuFolder = "Boomvale";
const std::vector<const char*> kMenuEntries = {"Boomvale.desktop", "BoomvaleUninst.desktop",
                                               "Quillfen.desktop"};
const std::vector<const char*> kDesktopEntries = {"Boomvale.desktop", "Quillfen.desktop"};
const char kPathSeparator = '/';

// unlink never follows a link and fails on a directory, as a file deletion should.
bool DeleteFileAt(const std::string& path) { return unlink(path.c_str()) == 0; }

bool DeleteFileInFolder(const std::string& folder, const char* name) {
  // O_DIRECTORY with O_NOFOLLOW makes open fail when the folder is a symbolic link or not a
  // directory, so unlinkat below works only inside the real folder; flag 0 removes a file, never a
  // directory.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  bool removed = unlinkat(dir, name, 0) == 0;
  close(dir);
  return removed;
}

bool RemoveFolderAt(const std::string& path) {
  struct stat info;
  // lstat looks at the name itself, so a link to a directory is unlinked, where rmdir would fail
  // on it.
  bool isLink = lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  return (isLink ? unlink(path.c_str()) : rmdir(path.c_str())) == 0;
}

std::string UserProgramsFolder() {
  // getenv gives nullptr for an unset variable.
  return ProgramsFolder(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"));
}

std::string UserDesktopFolder() {
  return DesktopFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
}

}  // namespace uninst
