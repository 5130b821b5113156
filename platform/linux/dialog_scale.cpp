// X and Wayland desktops scale a program's windows themselves, or not at all.
#include "platform/dialog_scale.h"

namespace plat {

float DialogScale() { return 1.0f; }

}  // namespace plat
