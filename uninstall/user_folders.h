// The two per-user locations the uninstaller removes shortcuts from, found the freedesktop way:
// the applications menu folder and the desktop folder. A location that cannot be found is "",
// never a guess.
#pragma once

#include <string>

namespace uninst {

// A location's path must fit a buffer of this many bytes, terminator included; a longer one
// counts as not found.
constexpr size_t VALUE_BUFFER = 128;

// $XDG_DATA_HOME/applications, or $HOME/.local/share/applications. Arguments are the environment's
// values, nullptr when unset; only absolute paths count.
std::string ProgramsFolder(const char* home, const char* dataHome);

// XDG_DESKTOP_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (or $HOME/.config), else $HOME/Desktop.
std::string DesktopFolder(const char* home, const char* configHome);

}  // namespace uninst
