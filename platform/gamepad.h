// Platform-internal: game controllers as one more keyboard. Every connected pad, plugged in
// before or during the run, presses the same keys the player would: D-pad and left stick the
// arrows, A Ctrl, B Shift, Start Space. While a dialog takes the keys, A is Enter and the rest of
// the pad is silent. Nothing on a pad closes a window.
#pragma once

#include <SDL.h>

#include "platform/messages.h"

namespace plat {

// Starts controller input, with the mappings of `gamecontrollerdb.txt` in the working folder on
// top of SDL's own and SDL_GAMECONTROLLERCONFIG. Without it the keyboard plays alone.
void StartGamepads();
// Closes every pad; SDL must still be running.
void StopGamepads();

// Takes in a controller event, queueing the key messages it makes; false for other events.
bool HandleGamepadEvent(const SDL_Event& event);
// The next queued key message of the pads; false when none is waiting.
bool NextGamepadKey(Message& out);

}  // namespace plat
