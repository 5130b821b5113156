// Fonts on Linux: fontconfig resolves the family ("Arial" finds a metric-compatible face).
#include "platform/font_match.h"

#include <fontconfig/fontconfig.h>

namespace plat {

// Returns the file of the face fontconfig judges closest to the family and weight, asking only for
// scalable faces; an empty string when fontconfig cannot start or the match names no file.
std::string MatchFontFile(const std::string& family, bool bold) {
  if (!FcInit()) return std::string();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Substitution must run before matching, so the configured aliases and the unset defaults are
  // filled in.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // Copied before `match` is destroyed, since `file` points into it.
    path = reinterpret_cast<const char*>(file);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace plat
