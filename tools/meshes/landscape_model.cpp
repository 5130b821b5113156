#include <cmath>

#include "models.h"

namespace landscape {

namespace {

// A fixed pseudo-random value in [0, 1) for a lattice point.
float Hash(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

float SmoothStep(float edge0, float edge1, float x) {
  float t = (x - edge0) / (edge1 - edge0);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}

}  // namespace

// A valley centred under the maze (whose middle is at 0.5, 0.5): its floor lies a few units below
// the maze, and its rim rises far above it.
Model Build() {
  const int points = 25;
  const float spacing = 5.0f, origin = 0.5f - spacing * (points - 1) / 2;
  const float span = spacing * (points - 1);
  Model model;
  for (int i = 0; i < points; ++i) {
    for (int j = 0; j < points; ++j) {
      float x = origin + spacing * i, y = origin + spacing * j;
      float dx = x - 0.5f, dy = y - 0.5f;
      float round = std::sqrt(dx * dx + dy * dy);
      float square = std::fmax(std::fabs(dx), std::fabs(dy));
      float distance = 0.5f * (round + square);
      float rise = SmoothStep(13.0f, 52.0f, distance);
      float bumps = (Hash(i, j) - 0.5f) * (2.0f + 6.0f * rise);
      float z = -5.5f + 28.0f * rise + bumps;
      model.vertices.push_back(
          {{x, y, z}, (x - origin) / span, (y - origin) / span, {0, 0, 1}, 0, 0, 0});
    }
  }
  for (int i = 0; i + 1 < points; ++i) {
    for (int j = 0; j + 1 < points; ++j) {
      std::uint32_t a = i * points + j, b = a + points, c = b + 1, d = a + 1;
      if ((i + j) % 2 == 0) {
        model.indices.insert(model.indices.end(), {a, b, c, a, c, d});
      } else {
        model.indices.insert(model.indices.end(), {a, b, d, b, c, d});
      }
    }
  }
  return model;
}

}  // namespace landscape
