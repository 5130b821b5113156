// The program's name as shown in captions.
#pragma once

#include <string>

namespace plat {

// The executable's file name without extension; "Boomvale" when the system cannot say.
std::string ApplicationName();

}  // namespace plat
