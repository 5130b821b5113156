// Windows-internal: where the running program's file is.
#pragma once

#include <string>

namespace plat {

// The full path of the program file; "" when Windows cannot say.
std::string ModulePath();
// The folder holding the program file, without a trailing backslash.
std::string ModuleFolder();

}  // namespace plat
