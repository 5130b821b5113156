#include "game/game.h"

// Filled in with the title picture.
void CGame::LoadSplashTexture() {}
