// Platform-internal: how much larger than at 100 % the self-drawn dialogs draw on this desktop.
#pragma once

namespace plat {

// 1 where the desktop scales a program's windows itself (or not at all); the display's own scale
// where the program draws in real pixels and must scale itself.
float DialogScale();

}  // namespace plat
