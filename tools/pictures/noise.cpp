/*
 * Derives all noise from Hash, which mixes lattice coordinates and a seed into 24 bits. ValueNoise
 * eases between the hashes at the four surrounding lattice points, wrapping the lattice when a
 * period is given. Fbm sums octaves of it, each with its own seed.
 */
#include "noise.h"

#include <cmath>

float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float's significand exactly, so the result is a multiple of 2^-24 that never
  // reaches 1.
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float ValueNoise(float x, float y, int period, unsigned seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // The curve 3t² - 2t³ has zero slope at the lattice points, which hides the grid.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto lattice = [&](int px, int py) {
    if (period > 0) {
      // The double modulo keeps negative cells in range: with period 4, cell -1 becomes 3.
      px = ((px % period) + period) % period;
      py = ((py % period) + period) % period;
    }
    return Hash(px, py, seed);
  };
  float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * fx;
  float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

float Fbm(float x, float y, int period, int octaves, unsigned seed) {
  float sum = 0, weight = 0.5f, total = 0;
  // Period doubles together with frequency, so every octave still repeats over the same span.
  // Dividing by the weight total rescales the sum: three octaves weigh 0.875 in all.
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(x, y, period, seed + i);
    total += weight;
    x *= 2;
    y *= 2;
    period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

float SmoothStep(float edge0, float edge1, float x) {
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
