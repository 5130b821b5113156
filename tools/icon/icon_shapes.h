// The icon's one drawing: every shape's place and colour on a 64-unit square. The sampled
// pictures (icon_art.cpp) and the scalable one (svg_writer.cpp) are both painted from these.
#pragma once

namespace icon {

constexpr float kUnits = 64.0f;

struct Rgb {
  int r, g, b;
};
struct Rect {
  float x0, y0, x1, y1;
};

// The floor tile: planks with a seam every 15 units, a bevel lit from the top left.
constexpr Rect kTile = {2, 2, 62, 62};
constexpr float kTileRadius = 8, kBevel = 2.5f, kPlankPitch = 15, kSeam = 0.8f;
constexpr Rgb kPlank = {0x7a, 0x54, 0x31};
constexpr float kSeamShade = -0.12f, kBevelLight = 0.25f, kBevelShade = -0.3f;

// The maze walls: two corners, each a bar and a post, of dark timber with lit edges.
constexpr Rect kWallBars[2] = {{2, 19, 25, 25}, {39, 39, 62, 45}};
constexpr Rect kWallPosts[2] = {{19, 2, 25, 25}, {39, 39, 45, 62}};
constexpr float kWallEdge = 1.2f;
constexpr Rgb kWallDark = {0x45, 0x2e, 0x19}, kWallLit = {0x9a, 0x70, 0x42};

// The bomb: a sphere lit from the top left, its shadow on the floor below it.
constexpr float kBombX = 30, kBombY = 38, kBombRadius = 17;
constexpr float kLightX = -0.48f, kLightY = -0.58f, kLightZ = 0.66f;
constexpr Rgb kBombBody = {0x26, 0x29, 0x33};
constexpr float kShadowX = 33, kShadowY = 53, kShadowRadiusX = 17, kShadowRadiusY = 5.5f;
constexpr float kShadowAlpha = 0.45f;

// The cap: a square turned by 45 degrees on the bomb's top right, lit on its upper half.
constexpr float kCapX = 40.5f, kCapY = 20.5f, kCapRadius = 6.4f;
constexpr Rgb kCapLit = {0x62, 0x67, 0x73}, kCapDark = {0x34, 0x37, 0x40};

// The fuse: a cubic curve from the cap up to the spark, a pale core in a darker cord.
constexpr float kFuse[4][2] = {{43, 17}, {46, 12}, {50, 10}, {54, 11}};
constexpr float kFuseCord = 1.5f, kFuseCore = 0.6f;  // half widths
constexpr Rgb kFuseCordColour = {0xa8, 0x92, 0x66}, kFuseCoreColour = {0xe0, 0xcc, 0xa0};

// The spark: a glow, eight rays and a hot core.
constexpr float kSparkX = 55, kSparkY = 10;
constexpr float kGlowRadius = 10, kGlowAlpha = 0.55f;
constexpr float kRayLength = 9, kRayAlpha = 0.9f, kRayWidth = 0.18f;  // width: |sin 4θ| below it
constexpr float kFlameRadius = 4.5f, kCoreRadius = 2.5f;
constexpr Rgb kGlow = {0xff, 0xa0, 0x20}, kRay = {0xff, 0xd0, 0x40};
constexpr Rgb kFlame = {0xff, 0xb0, 0x20}, kCore = {0xff, 0xf6, 0xc0};

}  // namespace icon
