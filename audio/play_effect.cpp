#include "game/game.h"

// Filled in with the sound effects.
void CGame::PlayEffect(int) {}
