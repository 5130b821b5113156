/*
 * Builds the hero mesh in one of three poses on an 8 × 8 texture grid. The legs, boots and pelvis
 * are placed first, then the torso, satchel, arms, head, knitted cap, rim, pompom, nose and scarf.
 * Normals are computed while the figure stands upright. The upper body is then turned about the x
 * axis through the origin by the pose's lean. `pose` must be 1, 2 or 3, since it indexes a
 * three-entry table.
 */
#include <cmath>

#include "models.h"

namespace hero {

namespace {

// The texture is an 8 x 8 grid; the face gets the largest share.
Chart ChartOf(Part part) {
  switch (part) {
    case kHead: return GridChart(8, 8, 0, 0, 4, 4);
    case kTorso: return GridChart(8, 8, 4, 0, 4, 2);
    case kPelvis: return GridChart(8, 8, 4, 2, 4, 1);
    case kSatchel: return GridChart(8, 8, 4, 3, 4, 2);
    case kCap: return GridChart(8, 8, 0, 4, 4, 1);
    case kCapRim: return GridChart(8, 8, 0, 5, 2, 1);
    case kPompom: return GridChart(8, 8, 2, 5, 1, 1);
    case kNose: return GridChart(8, 8, 3, 5, 1, 1);
    case kScarf: return GridChart(8, 8, 0, 6, 4, 1);
    case kScarfTail: return GridChart(8, 8, 0, 7, 4, 1);
    case kArm: return GridChart(8, 8, 4, 5, 2, 1);
    case kHand: return GridChart(8, 8, 6, 5, 2, 1);
    case kLeg: return GridChart(8, 8, 4, 6, 2, 2);
    case kBoot: return GridChart(8, 8, 6, 6, 2, 2);
  }
  // Reached only for a value outside the switch's cases; it covers the whole texture.
  return {0, 0, 1, 1};
}

// Shared by the head, cap and rim, so they stay centred on one another.
constexpr Vec3 kHeadCentre{0.015f, 0, 0.44f};

// The knitted cap: the head's upper dome, slightly larger, open at the bottom.
void AddCap(Model& model) {
  // Slightly larger than the head's radii (0.165, 0.17, 0.155), so the cap sits just outside it.
  const Vec3 radii{0.178f, 0.182f, 0.168f};
  const int stacks = 8;
  std::vector<Ring> rings;
  for (int k = 0; k <= stacks; ++k) {
    // The top ring has radius sin 0 = 0, which closes the dome. The brim ring at 1.2 radians keeps
    // sin 1.2 ≈ 0.93 of the radii, leaving the bottom open.
    float theta = 1.2f * (1.0f - static_cast<float>(k) / stacks);  // from the brim up to the top
    float ring = std::sin(theta);
    rings.push_back({kHeadCentre + Vec3{0, 0, radii.z * std::cos(theta)}, {-radii.x * ring, 0, 0},
                     {0, -radii.y * ring, 0}});
  }
  AddSweep(model, kCap, rings, 24, ChartOf(kCap));
}

}  // namespace

Model Build(int pose) {
  Model model;
  for (float side : {1.0f, -1.0f}) {
    AddEllipsoid(model, kBoot, {0.045f, 0.095f * side, -0.33f}, {0.12f, 0.072f, 0.062f}, 16, 10,
                 ChartOf(kBoot));
    // The side {-1, 0, 0} puts each leg's seam along its back.
    AddTube(model, kLeg, {{{0.0f, 0.092f * side, -0.31f}, 0.048f}, {{0.0f, 0.088f * side, -0.05f}, 0.056f}},
            4, 12, ChartOf(kLeg), {-1, 0, 0});
  }
  AddEllipsoid(model, kPelvis, {0, 0, -0.03f}, {0.125f, 0.158f, 0.095f}, 24, 10, ChartOf(kPelvis));

  // The upper body, which sways between the poses.
  AddEllipsoid(model, kTorso, {0, 0, 0.15f}, {0.13f, 0.16f, 0.17f}, 24, 12, ChartOf(kTorso));
  AddEllipsoid(model, kSatchel, {-0.135f, 0, 0.16f}, {0.075f, 0.13f, 0.125f}, 20, 10,
               ChartOf(kSatchel));
  for (float side : {1.0f, -1.0f}) {
    AddTube(model, kArm,
            {{{0.0f, 0.16f * side, 0.25f}, 0.05f},
             {{0.02f, 0.218f * side, 0.12f}, 0.045f},
             {{0.08f, 0.205f * side, 0.03f}, 0.04f}},
            5, 12, ChartOf(kArm), {-1, 0, 0});
    AddEllipsoid(model, kHand, {0.1f, 0.2f * side, -0.005f}, {0.055f, 0.05f, 0.055f}, 12, 8,
                 ChartOf(kHand));
  }
  AddEllipsoid(model, kHead, kHeadCentre, {0.165f, 0.17f, 0.155f}, 32, 20, ChartOf(kHead));
  AddCap(model);
  // The rim sits 0.06 above the head's centre, around the cap's lower edge.
  AddTorus(model, kCapRim, kHeadCentre + Vec3{0, 0, 0.06f}, 0.163f, 0.024f, 8, 28, ChartOf(kCapRim));
  AddEllipsoid(model, kPompom, {-0.02f, 0, 0.625f}, {0.045f, 0.045f, 0.045f}, 12, 8,
               ChartOf(kPompom));
  AddEllipsoid(model, kNose, {0.176f, 0, 0.415f}, {0.032f, 0.032f, 0.028f}, 10, 6, ChartOf(kNose));
  AddTorus(model, kScarf, {0, 0, 0.3f}, 0.118f, 0.036f, 10, 24, ChartOf(kScarf));
  // The side {0, 0, 1} and flatten 0.3 squeeze the tail's cross-section to 0.3 of its thickness
  // vertically.
  AddTube(model, kScarfTail,
          {{{-0.1f, 0.04f, 0.29f}, 0.045f},
           {{-0.24f, 0.08f, 0.25f}, 0.05f},
           {{-0.37f, 0.1f, 0.25f}, 0.05f},
           {{-0.49f, 0.13f, 0.2f}, 0.045f}},
          5, 10, ChartOf(kScarfTail), {0, 0, 1}, 0.3f);
  // Normals come before the turn; TurnPartsAboutX turns them with the positions, so they stay
  // valid.
  ComputeNormals(model);

  // Pose 2 stands upright. Pose 1 turns by -0.27 radians, which moves the head at height 0.44
  // about 0.12 toward +y. Pose 3 turns by 0.2 the other way. Boots, legs and pelvis are not in the
  // list and stay put.
  const float lean[3] = {-0.27f, 0.0f, 0.2f};
  TurnPartsAboutX(model,
                  {kTorso, kSatchel, kArm, kHand, kHead, kCap, kCapRim, kPompom, kNose, kScarf,
                   kScarfTail},
                  {0, 0, 0.0f}, lean[pose - 1]);
  return model;
}

}  // namespace hero
