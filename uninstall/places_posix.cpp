// Linux: the programs under their Linux names, freedesktop menu entries and the XDG folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "uninstall/places.h"
#include "uninstall/user_folders.h"

namespace uninst {

// The two programs under their Linux names. The game's Linux form is its program and its icon,
// which the menu entries show.
const std::vector<const char*> kGameFiles = {
    "board.bmp",      "death.wav",    "Enemy1.bmp",   "First.jpg",  "Hero.bmp",   "LandScape.bmp",
    "libtunedeck.so", "SONAT_A1.MID", "top.bmp",      "wood.bmp",   "Boomvale",   "Boomvale.png",
    "scores.dat",     "over.wav",     "Shadow.bmp",   "bomb.wav",   "bomb.bmp",
};
const char* const kMenuFolder = "Boomvale";
const std::vector<const char*> kMenuEntries = {"Boomvale.desktop", "BoomvaleUninst.desktop",
                                               "Quillfen.desktop"};
const std::vector<const char*> kDesktopEntries = {"Boomvale.desktop", "Quillfen.desktop"};
const char kPathSeparator = '/';

// unlink never follows a link and fails on a directory, as a file deletion should.
bool DeleteFileAt(const std::string& path) { return unlink(path.c_str()) == 0; }

bool DeleteFileInFolder(const std::string& folder, const char* name) {
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  bool removed = unlinkat(dir, name, 0) == 0;
  close(dir);
  return removed;
}

bool RemoveFolderAt(const std::string& path) {
  struct stat info;
  bool isLink = lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  return (isLink ? unlink(path.c_str()) : rmdir(path.c_str())) == 0;
}

std::string UserProgramsFolder() {
  return ProgramsFolder(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"));
}

std::string UserDesktopFolder() {
  return DesktopFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
}

}  // namespace uninst
