#include "uninstall/user_folders.h"

#include <fstream>

namespace uninst {
namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// "" for anything that would not fit the value buffer; trailing slashes go so that names join
// with exactly one.
std::string Location(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.size() < VALUE_BUFFER ? path : std::string();
}

// The value of one `XDG_DESKTOP_DIR="..."` line with its backslash escapes undone; false when
// the line sets something else or is not well formed.
bool ParseDesktopLine(const std::string& line, std::string& value) {
  static const std::string kKey = "XDG_DESKTOP_DIR";
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line.compare(i, kKey.size(), kKey) != 0) return false;
  i = line.find_first_not_of(" \t", i + kKey.size());
  if (i == std::string::npos || line[i] != '=') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line[i] != '"') return false;
  value.clear();
  for (++i; i < line.size(); ++i) {
    if (line[i] == '"') return true;
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return false;
}

// The folder a user-dirs value names: "$HOME/..." or an absolute path; "" otherwise.
std::string ResolveUserDir(const std::string& value, const char* home) {
  static const std::string kHome = "$HOME";
  if (value.compare(0, kHome.size(), kHome) == 0) {
    std::string rest = value.substr(kHome.size());
    if (!rest.empty() && rest[0] != '/') return std::string();
    return IsAbsolute(home) ? home + rest : std::string();
  }
  return IsAbsolute(value.c_str()) ? value : std::string();
}

}  // namespace

std::string ProgramsFolder(const char* home, const char* dataHome) {
  if (IsAbsolute(dataHome)) return Location(std::string(dataHome) + "/applications");
  if (IsAbsolute(home)) return Location(std::string(home) + "/.local/share/applications");
  return std::string();
}

std::string DesktopFolder(const char* home, const char* configHome) {
  std::string config;
  if (IsAbsolute(configHome)) {
    config = configHome;
  } else if (IsAbsolute(home)) {
    config = std::string(home) + "/.config";
  }
  bool set = false;
  std::string desktop;
  if (!config.empty()) {
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line, value;
    while (std::getline(file, line)) {
      if (!ParseDesktopLine(line, value)) continue;
      set = true;  // the last valid setting wins
      desktop = ResolveUserDir(value, home);
    }
  }
  if (!set && IsAbsolute(home)) desktop = std::string(home) + "/Desktop";
  return desktop.empty() ? desktop : Location(desktop);
}

}  // namespace uninst
