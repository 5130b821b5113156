// Platform-internal: the system's OpenGL driver: the kind of context it is asked for, and that it
// stays loaded once a context has used it.
#pragma once

namespace plat {

// Called before a window is made, after SDL's GL attributes were reset: asks for the context in
// which the game's legacy 1.1 calls draw on this system.
void AskForLegacyContext();
// Called after a context is made.
void KeepGlDriversLoaded();

}  // namespace plat
