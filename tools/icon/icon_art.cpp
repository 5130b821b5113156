#include "icon_art.h"

#include <algorithm>
#include <cmath>

#include "icon_shapes.h"

namespace {

using namespace icon;

struct Colour {
  float r, g, b, a;
};

Colour Paint(icon::Rgb c, float a = 1.0f) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a}; }
Colour Scaled(Colour c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Paints `top` over `base` (straight alpha).
Colour Over(Colour base, Colour top) {
  const float a = top.a + base.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1 - top.a)) / a; };
  return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Signed distance to a rounded rectangle (negative inside).
float RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float qx = std::fabs(x - cx) - ((x1 - x0) / 2 - radius);
  const float qy = std::fabs(y - cy) - ((y1 - y0) / 2 - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InRect(float x, float y, const Rect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = Clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The fuse: a cubic curve from the bomb's cap up to the spark.
float FuseDistance(float x, float y) {
  const auto& p = kFuse;
  float best = 1e9f, lastX = p[0][0], lastY = p[0][1];
  for (int i = 1; i <= 24; ++i) {
    const float t = i / 24.0f, u = 1 - t;
    const float w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    const float cx = w[0] * p[0][0] + w[1] * p[1][0] + w[2] * p[2][0] + w[3] * p[3][0];
    const float cy = w[0] * p[0][1] + w[1] * p[1][1] + w[2] * p[2][1] + w[3] * p[3][1];
    best = std::min(best, SegmentDistance(x, y, lastX, lastY, cx, cy));
    lastX = cx;
    lastY = cy;
  }
  return best;
}

// The floor tile: warm planks with a soft grain, lit from the top left at its bevelled edge.
Colour Floor(float x, float y, float edge) {
  const float grain = std::sin(y * 0.9f + std::sin(x * 0.17f) * 2.2f) * 0.05f +
                      std::sin(y * 2.3f + x * 0.05f) * 0.025f;
  const float plank = std::fmod(y, kPlankPitch) < kSeam ? kSeamShade : 0.0f;
  Colour c = Scaled(Paint(kPlank), 1 + grain + plank);
  if (edge > -kBevel) {
    const float light = (x + y < kUnits ? kBevelLight : kBevelShade) * Clamp01((edge + kBevel) / kBevel);
    c = Scaled(c, 1 + light);
  }
  return c;
}

// The maze walls: two corners of dark timber with a light top edge.
bool Wall(float x, float y, Colour& out) {
  const Rect &b1 = kWallBars[0], &p1 = kWallPosts[0], &b2 = kWallBars[1], &p2 = kWallPosts[1];
  const bool bar1 = InRect(x, y, b1), post1 = InRect(x, y, p1);
  const bool bar2 = InRect(x, y, b2), post2 = InRect(x, y, p2);
  if (!bar1 && !post1 && !bar2 && !post2) return false;
  // The light catches the top and left edges that are not joined to the other arm.
  const bool lit = (post1 && x < p1.x0 + kWallEdge) || (bar1 && x < p1.x0 && y < b1.y0 + kWallEdge) ||
                   (post2 && x < p2.x0 + kWallEdge) || (bar2 && y < b2.y0 + kWallEdge);
  out = Paint(lit ? kWallLit : kWallDark);
  return true;
}

// The bomb: a lit sphere with a glossy highlight.
Colour Bomb(float x, float y) {
  const float nx = (x - kBombX) / kBombRadius, ny = (y - kBombY) / kBombRadius;
  const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
  const float lx = kLightX, ly = kLightY, lz = kLightZ;
  const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  // Reflection of the light about the normal, seen from straight ahead.
  const float rz = 2 * (nx * lx + ny * ly + nz * lz) * nz - lz;
  const float specular = std::pow(std::max(0.0f, rz), 30.0f);
  Colour c = Scaled(Paint(kBombBody), 0.45f + 1.1f * diffuse);
  c.r += specular * 0.85f;
  c.g += specular * 0.88f;
  c.b += specular * 0.95f;
  // A rim of warm light from the spark on the upper right.
  const float rim = std::pow(Clamp01(nx * 0.6f - ny * 0.8f), 3.0f) * (1 - nz) * 0.6f;
  c.r += rim * 0.9f;
  c.g += rim * 0.5f;
  return c;
}

Colour Sample(float x, float y) {
  Colour c = {0, 0, 0, 0};
  const float edge = RoundedBox(x, y, kTile.x0, kTile.y0, kTile.x1, kTile.y1, kTileRadius);
  if (edge < 0) {
    c = Floor(x, y, edge);
    Colour wall;
    if (Wall(x, y, wall)) c = wall;
  }
  // The bomb's shadow on the floor.
  const float shadow = std::hypot((x - kShadowX) / kShadowRadiusX, (y - kShadowY) / kShadowRadiusY);
  if (shadow < 1 && edge < 0) c = Over(c, {0, 0, 0, kShadowAlpha * (1 - shadow * shadow)});
  if (std::hypot(x - kBombX, y - kBombY) < kBombRadius) c = Bomb(x, y);
  // The cap: a square turned by 45 degrees on the bomb's top right.
  if (std::fabs(x - kCapX) + std::fabs(y - kCapY) < kCapRadius) {
    c = Paint((x - kCapX) + (y - kCapY) < 0 ? kCapLit : kCapDark);
  }
  const float fuse = FuseDistance(x, y);
  if (fuse < kFuseCord) c = Paint(fuse < kFuseCore ? kFuseCoreColour : kFuseCordColour);
  // The spark: a glow, eight rays and a hot core.
  const float sx = x - kSparkX, sy = y - kSparkY, d = std::hypot(sx, sy);
  const float glow = 1 - d / kGlowRadius;
  if (glow > 0) c = Over(c, Paint(kGlow, kGlowAlpha * glow * glow));
  const float angle = std::atan2(sy, sx);
  const float ray = std::fabs(std::sin(angle * 4));
  if (d < kRayLength && ray < kRayWidth) c = Over(c, Paint(kRay, kRayAlpha * (1 - d / kRayLength)));
  if (d < kFlameRadius) c = Paint(kFlame);
  if (d < kCoreRadius) c = Paint(kCore);
  return c;
}

unsigned char Byte(float v) { return static_cast<unsigned char>(Clamp01(v) * 255 + 0.5f); }

}  // namespace

std::vector<unsigned char> DrawIcon(int size) {
  constexpr int kSamples = 4;
  std::vector<unsigned char> rgba(size_t(size) * size * 4);
  const float scale = kUnits / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Premultiplied sums, so that the transparent corners do not darken the edge.
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          Colour c = Sample((px + (sx + 0.5f) / kSamples) * scale, (py + (sy + 0.5f) / kSamples) * scale);
          r += Clamp01(c.r) * c.a;
          g += Clamp01(c.g) * c.a;
          b += Clamp01(c.b) * c.a;
          a += c.a;
        }
      }
      unsigned char* out = &rgba[(size_t(py) * size + px) * 4];
      out[0] = a > 0 ? Byte(r / a) : 0;
      out[1] = a > 0 ? Byte(g / a) : 0;
      out[2] = a > 0 ? Byte(b / a) : 0;
      out[3] = Byte(a / (kSamples * kSamples));
    }
  }
  return rgba;
}

std::vector<unsigned char> DrawMaskableIcon(int size) {
  // The tile's rounded corners reach 0.61 of the icon's size from its middle along the diagonal:
  // at 0.64 of the size they stay within the circle.
  const int inner = static_cast<int>(size * 0.64f);
  const int offset = (size - inner) / 2;
  const std::vector<unsigned char> icon = DrawIcon(inner);
  const Colour ground = Paint(kWallDark);
  std::vector<unsigned char> rgba(size_t(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Colour c = ground;
      const int ix = px - offset, iy = py - offset;
      if (ix >= 0 && ix < inner && iy >= 0 && iy < inner) {
        const unsigned char* in = &icon[(size_t(iy) * inner + ix) * 4];
        c = Over(ground, {in[0] / 255.0f, in[1] / 255.0f, in[2] / 255.0f, in[3] / 255.0f});
      }
      unsigned char* out = &rgba[(size_t(py) * size + px) * 4];
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = 255;
    }
  }
  return rgba;
}
