/*
 * Builds the bomb mesh from an ellipsoid ball, a collar swept from a four-step profile, a curved
 * fuse tube and a small spark, each on its own cells of a 4 × 4 texture grid. Normals are smoothed
 * once all parts are in.
 */
#include "models.h"

namespace bomb {

Model Build() {
  Model model;
  AddEllipsoid(model, kBall, {0, 0, 0}, {0.15f, 0.15f, 0.16f}, 24, 14, GridChart(4, 4, 0, 0, 4, 3));
  // The metal collar on top: a short cylinder with a flat lid.
  const float profile[][2] = {{0.12f, 0.05f}, {0.18f, 0.05f}, {0.19f, 0.044f}, {0.19f, 0.0f}};
  std::vector<Ring> rings;
  for (const auto& zr : profile) {
    // Each profile entry is (height, radius). The last radius is 0, which closes the lid.
    rings.push_back({{0, 0, zr[0]}, {-zr[1], 0, 0}, {0, -zr[1], 0}});
  }
  AddSweep(model, kCap, rings, 16, GridChart(4, 4, 0, 3, 2, 1));
  AddTube(model, kFuse,
          {{{0, 0, 0.18f}, 0.013f}, {{0.015f, 0.01f, 0.225f}, 0.012f}, {{0.05f, 0.03f, 0.245f}, 0.011f}},
          5, 8, GridChart(4, 4, 2, 3));
  AddEllipsoid(model, kSpark, {0.058f, 0.035f, 0.25f}, {0.022f, 0.022f, 0.022f}, 10, 6,
               GridChart(4, 4, 3, 3));
  ComputeNormals(model);
  return model;
}

}  // namespace bomb
