// Saving a file whole: the new content goes to a temporary file beside it ("<name>.new", one fixed
// name, so an interrupted save leaves nothing the next one does not clear away) that then takes the
// old file's place, so a failed or interrupted save leaves the old file as it was. The temporary
// file is always the save's own, made fresh: whatever already stands at its name is removed (the
// entry only, never what it links to) and never written; a folder standing there fails the save.
// Two programs saving one file at once take turns, each waiting a few seconds at most, and each
// makes its content from the file as the one before left it.
//
// Linux: a linked file is saved to the link's target and the link stays; a file the user may not
// write, or one that is no regular file, stays as it is; in a folder that takes no new file a
// writable file is rewritten in place (not atomically, but whole or not at all: a disk too full
// for the new content leaves the old). Saves take turns on a lock file beside the target
// ("<name>.lock", mode 0600, left in place) that only the user may open: what others plant at its
// name is removed, never followed or waited on. Where no such file can be made, the target itself
// is locked. A lock held for longer than a save takes fails the save.
// Windows: a read-only file or a folder stays as it is; a link is replaced by the saved file.
#pragma once

#include <functional>
#include <string>

namespace plat {

// Saves `path` with the content `compose` returns, called while no other save to the same file
// can run, so that it may read the file and build on it. False, with the reason in `failure`
// (words for the player), when nothing was saved; the old file, if any, is then untouched.
bool ReplaceFileContent(const char* path, const std::function<std::string()>& compose,
                        std::string& failure);

}  // namespace plat
