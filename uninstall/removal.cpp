#include "uninstall/removal.h"

#include "uninstall/game_files.h"
#include "uninstall/places.h"

namespace uninst {
namespace {

class Remover {
 public:
  void File(const std::string& folder, const std::string& name) {
    std::string path;
    if (Build(folder, name, path)) Record(path, DeleteFileAt(path));
  }

  // A name inside `folder`, deleted only when `folder` is a real directory: a link standing in its
  // place is never entered, so nothing outside it is deleted through it.
  void FileIn(const std::string& folder, const char* name) {
    std::string path;
    if (Build(folder, name, path)) Record(path, DeleteFileInFolder(folder, name));
  }

  // Only an empty directory goes. A link standing in its place is removed as a link.
  void Folder(const std::string& folder, const std::string& name) {
    std::string path;
    if (Build(folder, name, path)) Record(path, RemoveFolderAt(path));
  }

  std::vector<Removal> Done() { return std::move(removals_); }

 private:
  static bool Build(const std::string& folder, const std::string& name, std::string& path) {
    if (folder.empty()) return false;
    path = folder + kPathSeparator + name;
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
  if (!programsFolder.empty()) menu = programsFolder + kPathSeparator + kMenuFolder;
  for (const char* name : kMenuEntries) remover.FileIn(menu, name);
  remover.Folder(programsFolder, kMenuFolder);

  for (const char* name : kDesktopEntries) remover.File(desktopFolder, name);
  return remover.Done();
}

}  // namespace uninst
