#include "uninstall/removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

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

  // Removes names inside the folder `folder`/`sub` only when that is a real directory: a link
  // standing in its place is never entered, so nothing outside it is deleted through it (its
  // names count as not removed).
  void FilesIn(const std::string& folder, const char* sub, const char* const* names, size_t count) {
    std::string path;
    if (!Build(folder, sub, path)) return;
    int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    for (size_t k = 0; k < count; ++k) {
      std::string entry;
      if (Build(path, names[k], entry)) Record(entry, dir >= 0 && unlinkat(dir, names[k], 0) == 0);
    }
    if (dir >= 0) close(dir);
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

  remover.FilesIn(programsFolder, kMenuFolder, kMenuEntries, std::size(kMenuEntries));
  remover.Folder(programsFolder, kMenuFolder);

  for (const char* name : kDesktopEntries) remover.File(desktopFolder, name);
  return remover.Done();
}

}  // namespace uninst
