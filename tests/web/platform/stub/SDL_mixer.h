// The one call of SDL_mixer the browser's MIDI output makes, for a test page without SDL: the
// page plays the audio device's part itself.
#pragma once

#include <cstdint>

using Uint8 = uint8_t;
extern "C" void Mix_HookMusic(void (*hook)(void*, Uint8*, int), void* argument);
