#include "actors/bomb_list.h"

#include "game/game.h"

int g_bBombReady = 1;
int g_nBombCooldown = 0;

// Filled in with the bombs.
int CBombList::Init() { return 1; }
void CBombList::Clear() {}
void CBombList::DrawAll() {}

void CGame::DropBomb() { g_bBombReady = 0; }
