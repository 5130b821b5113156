// Fonts on Windows: Arial from the system's font folder. Every family the program asks for maps to
// it, since Arial is the sans-serif face every Windows has; Liberation Sans, metric-compatible and
// shipped beside the program, stands in when the folder has no Arial.
#include "platform/font_match.h"

#include <shlobj.h>
#include <windows.h>

#include "file_names.h"
#include "platform/win32/module_folder.h"

namespace plat {
namespace {

bool IsFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string MatchFontFile(const std::string&, bool bold) {
  char fonts[MAX_PATH];
  if (SHGetFolderPathA(nullptr, CSIDL_FONTS, nullptr, SHGFP_TYPE_CURRENT, fonts) == S_OK) {
    std::string arial = std::string(fonts) + (bold ? "\\arialbd.ttf" : "\\arial.ttf");
    if (IsFile(arial)) return arial;
  }
  std::string fallback = ModuleFolder() + "\\" + (bold ? names::kFontBold : names::kFontRegular);
  return IsFile(fallback) ? fallback : std::string();
}

}  // namespace plat
