// The browser scales the page, the canvas with it: the dialogs keep their size in CSS pixels.
#include "platform/dialog_scale.h"

namespace plat {

float DialogScale() { return 1.0f; }

}  // namespace plat
