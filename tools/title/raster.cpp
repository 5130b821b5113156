#include "raster.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace {
// Near plane: anything closer to the eye along the view direction is clipped or rejected.
constexpr float kNear = 0.05f;
}

// Depth starts far away, at 1e30, so the first surface drawn at any pixel passes the depth test.
Raster::Raster(const Image& background)
    : background_(background), colour_(background), depth_(background.width * background.height, 1e30f) {}

void Raster::SetCamera(const Camera& camera) {
  eye_ = camera.eye;
  forward_ = Normalized(camera.target - camera.eye);
  // Needs a view direction that is not straight along z, or this cross product is zero.
  right_ = Normalized(Cross(forward_, {0, 0, 1}));
  up_ = Cross(right_, forward_);
  // Focal length in pixels: a 720-row picture with a 90° fovY gives 360 / tan 45° = 360.
  focal_ = 0.5f * colour_.height / std::tan(camera.fovY / 2);
}

void Raster::SetFog(float start, float end) {
  fogStart_ = start;
  fogEnd_ = end;
}

bool Raster::Project(Vec3 point, float& x, float& y) const {
  Vec3 d = point - eye_;
  float z = Dot(d, forward_);
  if (z < kNear) return false;
  x = colour_.width / 2.0f + Dot(d, right_) * focal_ / z;
  // Picture rows run downward, hence the minus.
  y = colour_.height / 2.0f - Dot(d, up_) * focal_ / z;
  return true;
}

void Raster::DrawTriangle(const Corner corners[3], const Image& texture) {
  // To camera space (x right, y up, z ahead), then clipped against the near plane.
  struct View {
    Vec3 p;
    float u, v;
  };
  std::vector<View> polygon;
  for (int k = 0; k < 3; ++k) {
    Vec3 d = corners[k].pos - eye_;
    polygon.push_back({{Dot(d, right_), Dot(d, up_), Dot(d, forward_)}, corners[k].u, corners[k].v});
  }
  std::vector<View> clipped;
  // Each edge keeps its inside start and adds the point where it crosses z = kNear, so one corner
  // behind the camera turns the triangle into a quad.
  for (size_t k = 0; k < polygon.size(); ++k) {
    const View& a = polygon[k];
    const View& b = polygon[(k + 1) % polygon.size()];
    bool aIn = a.p.z >= kNear, bIn = b.p.z >= kNear;
    if (aIn) clipped.push_back(a);
    if (aIn != bIn) {
      // f is how far along a to b the near plane lies; u and v are cut at the same fraction before
      // any perspective divide.
      float f = (kNear - a.p.z) / (b.p.z - a.p.z);
      clipped.push_back({a.p + (b.p - a.p) * f, a.u + (b.u - a.u) * f, a.v + (b.v - a.v) * f});
    }
  }
  // Fewer than three corners left means the triangle was wholly in front of the near plane.
  if (clipped.size() < 3) return;
  std::vector<Projected> projected;
  for (const View& v : clipped) {
    // 1/z and u/z, v/z vary linearly across the screen, which is what lets Fill interpolate
    // texture coordinates with perspective correction.
    float invW = 1 / v.p.z;
    projected.push_back({colour_.width / 2.0f + v.p.x * focal_ * invW,
                         colour_.height / 2.0f - v.p.y * focal_ * invW, invW, v.u * invW,
                         v.v * invW, std::sqrt(Dot(v.p, v.p))});
  }
  // Fan triangulation from corner 0 covers both the triangle and the clipped quad.
  for (size_t k = 1; k + 1 < projected.size(); ++k) {
    Fill(projected[0], projected[k], projected[k + 1], texture);
  }
}

void Raster::Fill(const Projected& a, const Projected& b, const Projected& c, const Image& texture) {
  // Twice the signed area; dividing by it makes the weights positive inside for either winding.
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::fabs(area) < 1e-6f) return;
  int xMin = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int xMax = std::min(colour_.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int yMin = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int yMax = std::min(colour_.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = yMin; y <= yMax; ++y) {
    for (int x = xMin; x <= xMax; ++x) {
      // Coverage is tested at pixel centres.
      float px = x + 0.5f, py = y + 0.5f;
      float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
      float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
      float wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      float invW = wa * a.invW + wb * b.invW + wc * c.invW;
      // Interpolated 1/z is inverted back to camera depth for the depth test and the texture
      // coordinates.
      float w = 1 / invW;
      float& stored = depth_[x + y * colour_.width];
      // A nearer depth wins; on a tie, the earlier triangle keeps the pixel.
      if (w >= stored) continue;
      stored = w;
      float u = (wa * a.uOverW + wb * b.uOverW + wc * c.uOverW) * w;
      float v = (wa * a.vOverW + wb * b.vOverW + wc * c.vOverW) * w;
      // Eye distance uses plain screen weights, not the perspective-corrected ones.
      float distance = wa * a.distance + wb * b.distance + wc * c.distance;
      float fog = SmoothStep(fogStart_, fogEnd_, distance);
      // Fog 0 shows the texture; fog 1 shows the background pixel behind it.
      colour_.At(x, y) = Mix(texture.Sample(u, v), background_.At(x, y), fog);
    }
  }
}

void Raster::DrawModel(const Model& model, const Image& texture, bool tAtBottom, Vec3 at, float yaw,
                       float uvScale) {
  float c = std::cos(yaw), s = std::sin(yaw);
  // Indices come as triples; any one or two left over at the end are skipped.
  for (size_t i = 0; i + 2 < model.indices.size(); i += 3) {
    Corner corners[3];
    for (int k = 0; k < 3; ++k) {
      const ModelVertex& v = model.vertices[model.indices[i + k]];
      // A rotation about z by yaw, applied before moving the model to `at`.
      Vec3 p{v.pos.x * c - v.pos.y * s, v.pos.x * s + v.pos.y * c, v.pos.z};
      corners[k] = {p + at, v.u * uvScale, (tAtBottom ? 1 - v.v : v.v) * uvScale};
    }
    DrawTriangle(corners, texture);
  }
}

Image Downsample(const Image& image, int factor) {
  // Integer division drops any rows and columns left over that don't fill a whole block.
  Image out(image.width / factor, image.height / factor);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      Rgb sum{0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) sum = sum + image.At(x * factor + dx, y * factor + dy);
      }
      out.At(x, y) = sum * (1.0f / (factor * factor));
    }
  }
  return out;
}
