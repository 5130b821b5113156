/*
 * Builds the enemy mesh on an 8 × 8 texture grid, with ChartOf giving each part its cells. An
 * ellipsoid body comes first. Mirrored pairs of eyes, brows, horns, fangs, arms, claws and wings
 * are then added by flipping the sign of y. A crest of spikes and five tentacles follow. Normals
 * are computed only after every part is placed, so each part's seams get shared normals.
 */
#include <cmath>

#include "models.h"

namespace enemy {

namespace {

Chart ChartOf(Part part) {
  switch (part) {
    case kBody: return GridChart(8, 8, 0, 0, 4, 4);
    case kEye: return GridChart(8, 8, 4, 0, 2, 2);
    case kBrow: return GridChart(8, 8, 6, 0, 2, 1);
    case kHorn: return GridChart(8, 8, 6, 1, 2, 1);
    case kFang: return GridChart(8, 8, 4, 2, 1, 1);
    case kClaw: return GridChart(8, 8, 5, 2, 1, 1);
    case kArm: return GridChart(8, 8, 6, 2, 2, 1);
    case kSpike: return GridChart(8, 8, 4, 3, 4, 1);
    case kTentacle: return GridChart(8, 8, 0, 4, 8, 2);
    case kWing: return GridChart(8, 8, 0, 6, 8, 2);
  }
  // Reached only for a value outside the switch's cases; it covers the whole texture.
  return {0, 0, 1, 1};
}

}  // namespace

Model Build() {
  Model model;
  AddEllipsoid(model, kBody, {0, 0, 0.22f}, {0.19f, 0.2f, 0.17f}, 20, 12, ChartOf(kBody));
  // Multiplying each y by `side` mirrors every pair across the x–z plane.
  for (float side : {1.0f, -1.0f}) {
    AddEllipsoid(model, kEye, {0.152f, 0.075f * side, 0.27f}, {0.042f, 0.05f, 0.046f}, 10, 6,
                 ChartOf(kEye));
    // Brows slanting down toward the middle: the scowl.
    AddTube(model, kBrow,
            {{{0.165f, 0.135f * side, 0.345f}, 0.018f}, {{0.2f, 0.03f * side, 0.305f}, 0.02f}}, 1,
            6, ChartOf(kBrow));
    // A control point of radius 0 ends the tube in a point with no cap; horns, fangs, claws,
    // wings, spikes and tentacles all taper that way.
    AddTube(model, kHorn,
            {{{0.01f, 0.1f * side, 0.34f}, 0.045f},
             {{-0.01f, 0.17f * side, 0.41f}, 0.03f},
             {{-0.07f, 0.215f * side, 0.45f}, 0.0f}},
            3, 8, ChartOf(kHorn));
    AddTube(model, kFang,
            {{{0.17f, 0.05f * side, 0.17f}, 0.02f}, {{0.178f, 0.045f * side, 0.09f}, 0.0f}}, 1, 6,
            ChartOf(kFang));
    AddTube(model, kArm,
            {{{0.02f, 0.17f * side, 0.2f}, 0.042f},
             {{0.1f, 0.225f * side, 0.12f}, 0.036f},
             {{0.18f, 0.205f * side, 0.085f}, 0.03f}},
            3, 8, ChartOf(kArm));
    // The two claws sit either side of the arm's last point, at 0.205 × side in y, spread by
    // ±0.014 at the base.
    for (float spread : {-1.0f, 1.0f}) {
      AddTube(model, kClaw,
              {{{0.19f, (0.205f + 0.014f * spread) * side, 0.085f}, 0.014f},
               {{0.235f, (0.2f + 0.03f * spread) * side, 0.06f}, 0.0f}},
              1, 5, ChartOf(kClaw));
    }
    // Leathery wings, flat across their span.
    AddTube(model, kWing,
            {{{-0.06f, 0.16f * side, 0.27f}, 0.06f},
             {{-0.09f, 0.22f * side, 0.34f}, 0.07f},
             {{-0.12f, 0.255f * side, 0.3f}, 0.0f}},
            3, 8, ChartOf(kWing), {1, 0, 0}, 0.2f);
  }
  // A crest of spikes down the back.
  const float spikeAngles[4] = {0.55f, 1.0f, 1.45f, 1.9f};
  // The base lies on the body's outline in the y = 0 plane, angle a from the top toward -x, scaled
  // by 0.92 so it sinks just inside the surface. The +0.4 in z tilts each spike upward from the
  // outline's normal direction.
  for (float a : spikeAngles) {
    Vec3 base{-0.19f * std::sin(a) * 0.92f, 0, 0.22f + 0.17f * std::cos(a) * 0.92f};
    Vec3 out = Normalized({-std::sin(a), 0, std::cos(a) + 0.4f});
    AddTube(model, kSpike, {{base, 0.035f}, {base + out * 0.085f, 0.0f}}, 1, 6, ChartOf(kSpike));
  }
  // Tentacles trailing below the hovering body.
  for (int k = 0; k < 5; ++k) {
    // Half-step offsets place the five tentacles at 36°, 108° and so on. `curl` is `dir` turned a
    // quarter turn about z, so the two middle points swing to one side and then the other.
    float a = 2 * 3.14159265f * (k + 0.5f) / 5;
    Vec3 dir{std::cos(a), std::sin(a), 0};
    Vec3 curl{-std::sin(a), std::cos(a), 0};
    AddTube(model, kTentacle,
            {{dir * 0.09f + Vec3{0, 0, 0.1f}, 0.045f},
             {dir * 0.13f + curl * 0.02f + Vec3{0, 0, 0.03f}, 0.032f},
             {dir * 0.17f - curl * 0.02f + Vec3{0, 0, -0.01f}, 0.018f},
             {dir * 0.21f + Vec3{0, 0, 0.01f}, 0.0f}},
            3, 6, ChartOf(kTentacle));
  }
  // Computed after all parts, since it keys vertices by part and position.
  ComputeNormals(model);
  return model;
}

}  // namespace enemy
