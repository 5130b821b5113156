#include "platform/gl_drivers.h"

namespace plat {

// opengl32.dll and the driver it loads stay mapped until the process ends: nothing to do.
void KeepGlDriversLoaded() {}

}  // namespace plat
