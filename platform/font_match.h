// Platform-internal: the font file that stands for a family name on this system.
#pragma once

#include <string>

namespace plat {

// The path of the best scalable face for `family` at the given weight; "" when there is none.
std::string MatchFontFile(const std::string& family, bool bold);

}  // namespace plat
