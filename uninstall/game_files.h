// The game's files the uninstaller removes from its working folder, in the order it removes them.
// The build makes the list from its own list of the files it ships (game-files.txt).
#pragma once

#include <vector>

namespace uninst {

extern const std::vector<const char*> kGameFiles;

}  // namespace uninst
