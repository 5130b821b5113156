// Saving a file whole: the new content goes to a temporary file beside it ("<name>.new", one fixed
// name, so an interrupted save leaves nothing the next one does not clear away) that then takes the
// old file's place, so a failed or interrupted save leaves the old file as it was. The temporary
// file is always the save's own, made fresh: whatever already stands at its name is removed (the
// entry only, never what it links to) and never written; a folder standing there fails the save.
// Two programs saving at once take turns, each waiting a few seconds at most.
//
// Linux: a linked file is saved to the link's target and the link stays; a file the user may not
// write, or one that is no regular file, stays as it is; in a folder that takes no new file a
// writable file is rewritten in place (not atomically, but not lost). A lock another program holds
// on for longer than a save takes fails the save.
// Windows: a read-only file or a folder stays as it is; a link is replaced by the saved file.
#pragma once

#include <string>

namespace plat {

// False when nothing was saved; the old file, if any, is then untouched.
bool ReplaceFileContent(const char* path, const std::string& content);

}  // namespace plat
