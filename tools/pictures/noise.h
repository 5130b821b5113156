// Deterministic noise for procedural pictures. Periodic variants tile seamlessly.
#pragma once

// A fixed pseudo-random value in [0, 1) for an integer lattice point.
float Hash(int x, int y, unsigned seed);

// Smoothly interpolated lattice noise in [0, 1). With period > 0 the lattice wraps every `period`
// cells, so the noise repeats every `period` units in x and in y.
float ValueNoise(float x, float y, int period, unsigned seed);

// Octaves of ValueNoise, each of twice the frequency and half the weight; about [0, 1).
float Fbm(float x, float y, int period, int octaves, unsigned seed);

float SmoothStep(float edge0, float edge1, float x);
float Clamp01(float x);
