// Where the program is: its file, its name, and the working folder it resolves every file against.
#include "platform/win32/module_folder.h"

#include <windows.h>

#include "platform/application_name.h"
#include "platform/services.h"

namespace plat {

std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);  // cut off: try a larger buffer
  }
}

std::string ModuleFolder() {
  std::string path = ModulePath();
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ApplicationName() {
  std::string path = ModulePath();
  if (path.empty()) return "Boomvale";
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  return name.substr(0, name.find('.'));
}

std::string GetCurrentFolder() {
  std::string folder(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0) return std::string();
    if (length < folder.size()) return folder.substr(0, length);
    folder.resize(length);  // too small: the length needed, terminator included
  }
}

}  // namespace plat
