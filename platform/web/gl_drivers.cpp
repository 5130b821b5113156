#include "platform/gl_drivers.h"

namespace plat {

// WebGL belongs to the browser: there is no driver library to keep.
void KeepGlDriversLoaded() {}

}  // namespace plat
