#include "uninstall/removal.h"

#include <sys/stat.h>
#include <unistd.h>

namespace uninst {
namespace {

// The game's files, in the order they are removed; the two programs under their Linux names. The
// game's Linux form is its program and its icon, which the menu entries show.
const char* const kGameFiles[] = {
    "board.bmp",      "death.wav",    "Enemy1.bmp",   "First.jpg",  "Hero.bmp",   "LandScape.bmp",
    "libtunedeck.so", "SONAT_A1.MID", "top.bmp",      "wood.bmp",   "Boomvale",   "Boomvale.png",
    "scores.dat",     "over.wav",     "Shadow.bmp",   "bomb.wav",   "bomb.bmp",
};

const char* const kMenuFolder = "Boomvale";
const char* const kMenuEntries[] = {"Boomvale.desktop", "BoomvaleUninst.desktop",
                                    "Quillfen.desktop"};
const char* const kDesktopEntries[] = {"Boomvale.desktop", "Quillfen.desktop"};

class Remover {
 public:
  // unlink never follows a link and fails on a directory, as a file deletion should.
  void File(const std::string& folder, const std::string& name) {
    std::string path;
    if (Build(folder, name, path)) Record(path, unlink(path.c_str()) == 0);
  }

  // Only an empty directory goes. A link standing in its place is removed as a link.
  void Folder(const std::string& folder, const std::string& name) {
    std::string path;
    if (!Build(folder, name, path)) return;
    struct stat info;
    bool isLink = lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    Record(path, (isLink ? unlink(path.c_str()) : rmdir(path.c_str())) == 0);
  }

  std::vector<Removal> Done() { return std::move(removals_); }

 private:
  static bool Build(const std::string& folder, const std::string& name, std::string& path) {
    if (folder.empty()) return false;
    path = folder + "/" + name;
    return path.size() < PATH_BUFFER;
  }

  void Record(const std::string& path, bool removed) { removals_.push_back({path, removed}); }

  std::vector<Removal> removals_;
};

}  // namespace

std::vector<Removal> RemoveGame(const std::string& workFolder, const std::string& programsFolder,
                                const std::string& desktopFolder) {
  Remover remover;
  for (const char* name : kGameFiles) remover.File(workFolder, name);

  std::string menu;
  if (!programsFolder.empty()) menu = programsFolder + "/" + kMenuFolder;
  for (const char* name : kMenuEntries) remover.File(menu, name);
  remover.Folder(programsFolder, kMenuFolder);

  for (const char* name : kDesktopEntries) remover.File(desktopFolder, name);
  return remover.Done();
}

}  // namespace uninst
