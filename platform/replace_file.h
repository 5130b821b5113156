// Saving a file whole: the new content goes to a temporary file in the same folder that then takes
// the old file's place, so a failed or interrupted save leaves the old file as it was.
#pragma once

#include <string>

namespace plat {

// False when anything fails; the old file, if any, is then untouched.
bool ReplaceFileContent(const char* path, const std::string& content);

}  // namespace plat
