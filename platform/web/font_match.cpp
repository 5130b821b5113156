// Fonts in the browser: the page has no font files of the system's to read, so Liberation Sans,
// metric-compatible with Arial, comes with the site into the game folder and answers for every
// family.
#include "platform/font_match.h"

#include <sys/stat.h>

#include "file_names.h"
#include "platform/services.h"

namespace plat {

std::string MatchFontFile(const std::string&, bool bold) {
  const std::string path =
      GetCurrentFolder() + "/" + (bold ? names::kFontBold : names::kFontRegular);
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? path : std::string();
}

}  // namespace plat
