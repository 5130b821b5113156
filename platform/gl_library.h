// Platform-internal: the system's GL library, loaded with the first GL window and kept until
// Shutdown, and the fence that keeps at most two frames in flight.
#pragma once

namespace plat {

// Loads the library once; false when the system has none.
bool LoadGlLibrary();
void UnloadGlLibrary();
// Drops the current context's fence before that context goes away.
void ForgetFrameFence();

}  // namespace plat
