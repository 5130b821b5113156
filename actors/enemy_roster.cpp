#include "actors/enemy_roster.h"

#include "game/game.h"

// Filled in with the enemies.
int CEnemyRoster::Init() { return 1; }
void CEnemyRoster::SpawnAll() {}
void CEnemyRoster::UpdateAll() {}
int CEnemyRoster::Count() const { return 0; }

void CGame::LoseLife() {}
void CGame::CompleteLevel() {}
