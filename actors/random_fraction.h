// The one random source of the enemies and bombs: the C library's generator, never seeded by the
// game, so that every run plays the same sequence.
#pragma once

#include <cstdlib>

// A fraction in [0, 1) with 15-bit resolution, the same on every platform's rand().
inline double RandomFraction() { return (std::rand() % 32768) / 32768.0; }
