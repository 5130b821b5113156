// Platform-internal: the system's OpenGL driver stays loaded once a context has used it.
#pragma once

namespace plat {

// Called after a context is made.
void KeepGlDriversLoaded();

}  // namespace plat
