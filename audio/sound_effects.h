// The sound-effect numbers CGame::PlayEffect takes.
#pragma once

constexpr int SOUND_BOMB = 1;   // "bomb.wav": a bomb ignites
constexpr int SOUND_DEATH = 2;  // "death.wav": an enemy or the hero dies
constexpr int SOUND_OVER = 3;   // "over.wav": the last life is lost
