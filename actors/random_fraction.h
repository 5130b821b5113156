// The one random source of the enemies and bombs: the game's own copy of glibc's rand() generator,
// seeded with 1 at start and never again by the game, so that every run plays the same sequence.
#pragma once

// The next value of the sequence glibc's rand() gives in a fresh process. The game never calls
// rand() itself: libraries it loads (the synthesizer, the GL driver) draw from it too, some on
// their own threads, which would make the game's moves depend on them.
int GameRand();
// Back to the start of the sequence, as srand(1) does for rand().
void ResetGameRand();

// A fraction in [0, 1) with 15-bit resolution.
inline double RandomFraction() { return (GameRand() % 32768) / 32768.0; }
