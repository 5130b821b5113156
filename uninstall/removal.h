// What the uninstaller removes, and the removing itself: the game's files from a working folder,
// then its shortcuts from the applications menu and from the desktop. No window, no questions:
// every removal is tried once and its failure ignored.
#pragma once

#include <string>
#include <vector>

namespace uninst {

// Every path the uninstaller builds must fit a buffer of this many characters, terminator included;
// a path that does not fit is skipped, never cut.
constexpr size_t PATH_BUFFER = 260;

struct Removal {
  std::string path;
  bool removed;  // false: it did not exist, or could not be removed
};

// Removes, in this order: the game's files (its program with its icon) from `workFolder`; the
// three entries of the menu folder "Boomvale" under `programsFolder`, then that folder if it is
// left empty; the two desktop entries under `desktopFolder`. An empty folder argument is a location that was not found: nothing
// is looked for under it. A listed name that is a symbolic link loses the link, never its target.
// Returns every removal tried, in order.
std::vector<Removal> RemoveGame(const std::string& workFolder, const std::string& programsFolder,
                                const std::string& desktopFolder);

}  // namespace uninst
