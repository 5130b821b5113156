// What the uninstaller does differently on each system: the shortcuts it removes, where the user's
// program menu and desktop are, and the removing of one file or folder.
#pragma once

#include <string>
#include <vector>

namespace uninst {

// The menu folder, the shortcuts in it, and the shortcuts on the desktop.
extern const char* const kMenuFolder;
extern const std::vector<const char*> kMenuEntries;
extern const std::vector<const char*> kDesktopEntries;
// Joins a folder and a name.
extern const char kPathSeparator;

// Deletes a file; a link goes as a link, and a directory is never removed. False when it failed.
bool DeleteFileAt(const std::string& path);
// Deletes the file `name` inside `folder` when `folder` is a real directory; a link in the
// folder's place is never followed. False when it failed or the folder is no directory.
bool DeleteFileInFolder(const std::string& folder, const char* name);
// Removes an empty directory (or a link standing in its place). False when it failed.
bool RemoveFolderAt(const std::string& path);

// The current user's program menu folder and desktop folder; "" when they cannot be found.
std::string UserProgramsFolder();
std::string UserDesktopFolder();

}  // namespace uninst
