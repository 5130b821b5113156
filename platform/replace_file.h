// Saving a file whole: the new content goes to a temporary file beside it ("<name>.new", one fixed
// name, so an interrupted save leaves nothing the next one does not reuse) that then takes the old
// file's place, so a failed or interrupted save leaves the old file as it was. Two programs saving
// at once take turns. The file keeps its own rules: a linked file is saved to the link's target and
// the link stays; a file the user may not write, or one that is no regular file, stays as it is.
#pragma once

#include <string>

namespace plat {

// False when nothing was saved; the old file, if any, is then untouched.
bool ReplaceFileContent(const char* path, const std::string& content);

}  // namespace plat
