// Platform-internal: the system's GL library, loaded with the first GL window and kept until
// Shutdown, and the fence that keeps at most two frames in flight.
#pragma once

namespace plat {

// Loads the library once; false when the system has none.
bool LoadGlLibrary();
void UnloadGlLibrary();
// Waits for the current context's last frame and drops its fence, before that context goes away.
void WaitForLastFrame();

}  // namespace plat
