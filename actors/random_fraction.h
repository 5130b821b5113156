// The one random source of the enemies and bombs: the C library's generator, never seeded by the
// game, so that every run plays the same sequence.
#pragma once

// The next value of the game's own copy of the C library's generator: the sequence rand() gives
// in a fresh process. It is kept apart from rand() itself because libraries the game loads (the
// synthesizer, the GL driver) draw from rand() too, some on their own threads, which would make
// the game's moves depend on them.
int GameRand();
// Back to the start of the sequence, as srand(1) does for rand().
void ResetGameRand();

// A fraction in [0, 1) with 15-bit resolution.
inline double RandomFraction() { return (GameRand() % 32768) / 32768.0; }
