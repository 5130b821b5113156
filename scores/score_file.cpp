#include "game/game.h"

// Filled in with the score table.
void CGame::LoadScores() {}
void CGame::SaveScores() {}
void CGame::ClearScores() {}
void CGame::EnterHighScore() {}
