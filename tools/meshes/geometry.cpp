/*
 * Vector helpers and swept-surface builders for the game's meshes. AddSweep is the core: it lays
 * vertices over a list of rings and joins neighbouring rings with triangles. AddEllipsoid, AddTube
 * and AddTorus only build their rings and call it. GridChart places each part on a texture cell.
 * ComputeNormals should run after all parts are added, since it merges coincident vertices of each
 * part. TurnPartsAboutX moves positions and normals together, so it may run afterwards.
 */
#include "geometry.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr float kPi = 3.14159265358979f;

// Catmull-Rom through the control points, ends held by repeating the first and last point.
TubePoint CurvePoint(const std::vector<TubePoint>& pts, int span, float f) {
  // Clamping the index repeats the end points, so the first and last spans still have four points
  // to blend.
  auto at = [&](int i) {
    i = i < 0 ? 0 : (i >= static_cast<int>(pts.size()) ? static_cast<int>(pts.size()) - 1 : i);
    return pts[i];
  };
  // The span runs from p1 to p2; at f = 0 the blend gives p1 exactly. The radius is linear between
  // p1 and p2, not a spline.
  TubePoint p0 = at(span - 1), p1 = at(span), p2 = at(span + 1), p3 = at(span + 2);
  float f2 = f * f, f3 = f2 * f;
  auto blend = [&](float a, float b, float c, float d) {
    return 0.5f * (2 * b + (-a + c) * f + (2 * a - 5 * b + 4 * c - d) * f2 + (-a + 3 * b - 3 * c + d) * f3);
  };
  return {{blend(p0.p.x, p1.p.x, p2.p.x, p3.p.x), blend(p0.p.y, p1.p.y, p2.p.y, p3.p.y),
           blend(p0.p.z, p1.p.z, p2.p.z, p3.p.z)},
          p1.r + (p2.r - p1.r) * f};
}

// Removes the part of `wanted` along `dir`, which must be unit length. When almost nothing is
// left, a cyclic shuffle of dir's components is used instead.
Vec3 Perpendicular(Vec3 wanted, Vec3 dir) {
  Vec3 a = wanted - dir * Dot(wanted, dir);
  if (Dot(a, a) < 1e-8f) {
    a = Vec3{dir.z, dir.x, dir.y} - dir * Dot(Vec3{dir.z, dir.x, dir.y}, dir);
  }
  return Normalized(a);
}

}  // namespace

// Vectors shorter than 1e-12 come back unchanged, so a zero sum stays zero.
Vec3 Normalized(Vec3 v) {
  float len = std::sqrt(Dot(v, v));
  return len > 1e-12f ? v * (1.0f / len) : v;
}

// GridChart(8, 8, 0, 0, 4, 4): each cell is 0.94 / 8 = 0.1175 wide, so u runs from 0.03 + 0.01 =
// 0.04 to 0.03 + 0.47 - 0.01 = 0.49.
Chart GridChart(int columns, int rows, int column, int row, int spanColumns, int spanRows) {
  // The grid keeps off the picture's edges too: a clamped texture blends its border colour in there.
  const float frame = 0.03f, margin = 0.01f;
  float w = (1 - 2 * frame) / columns, h = (1 - 2 * frame) / rows;
  return {frame + column * w + margin, frame + row * h + margin,
          frame + (column + spanColumns) * w - margin, frame + (row + spanRows) * h - margin};
}

// Indices continue after the model's existing vertices. Each ring gets segments + 1 vertices, the
// last repeating phi = 0 at s = 1, so u can run the full chart width across the seam. There must
// be at least two rings, since t divides by count - 1.
void AddSweep(Model& model, int part, const std::vector<Ring>& rings, int segments, Chart chart) {
  auto base = static_cast<std::uint32_t>(model.vertices.size());
  int count = static_cast<int>(rings.size());
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / (count - 1);
    for (int j = 0; j <= segments; ++j) {
      float s = static_cast<float>(j) / segments;
      float phi = 2 * kPi * s;
      const Ring& ring = rings[i];
      Vec3 pos = ring.centre + ring.a * std::cos(phi) + ring.b * std::sin(phi);
      model.vertices.push_back({pos, chart.u0 + s * (chart.u1 - chart.u0),
                                chart.v0 + t * (chart.v1 - chart.v0), {0, 0, 0}, part, s, t});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  // Drops triangles of zero area. At a ring of radius 0, such as a pole or a pointed tube end,
  // every vertex coincides.
  auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 n = Cross(model.vertices[b].pos - model.vertices[a].pos,
                   model.vertices[c].pos - model.vertices[a].pos);
    if (Dot(n, n) > 1e-14f) model.indices.insert(model.indices.end(), {a, b, c});
  };
  for (int i = 0; i + 1 < count; ++i) {
    for (int j = 0; j < segments; ++j) {
      // a and b are neighbours on ring i, and d and c are the same places on ring i + 1; the two
      // triangles fill the quad between them.
      std::uint32_t a = base + i * row + j, b = a + 1, c = b + row, d = a + row;
      addTriangle(a, b, c);
      addTriangle(a, c, d);
    }
  }
}

void AddEllipsoid(Model& model, int part, Vec3 centre, Vec3 radii, int segments, int stacks,
                  Chart chart) {
  std::vector<Ring> rings;
  for (int k = 0; k <= stacks; ++k) {
    // theta falls from π at k = 0 (the bottom, z = -radii.z) to 0 at the top. The end rings have
    // radius sin θ = 0, so the poles close. `a` points to -x, putting the seam at the back.
    float theta = kPi * (1.0f - static_cast<float>(k) / stacks);
    float ring = std::sin(theta);
    rings.push_back({centre + Vec3{0, 0, radii.z * std::cos(theta)}, {-radii.x * ring, 0, 0},
                     {0, -radii.y * ring, 0}});
  }
  AddSweep(model, part, rings, segments, chart);
}

void AddTube(Model& model, int part, const std::vector<TubePoint>& points, int samplesPerSpan,
             int segments, Chart chart, Vec3 side, float flatten) {
  std::vector<TubePoint> samples;
  // Each span gives samplesPerSpan samples, and the last control point is added once. Three points
  // at 5 per span give 11 samples.
  int spans = static_cast<int>(points.size()) - 1;
  for (int span = 0; span < spans; ++span) {
    for (int k = 0; k < samplesPerSpan; ++k) {
      samples.push_back(CurvePoint(points, span, static_cast<float>(k) / samplesPerSpan));
    }
  }
  samples.push_back(points.back());

  int count = static_cast<int>(samples.size());
  std::vector<Vec3> dirs(count);
  for (int i = 0; i < count; ++i) {
    // Directions are central differences, one-sided at the two ends.
    Vec3 ahead = samples[i + 1 < count ? i + 1 : i].p, behind = samples[i > 0 ? i - 1 : i].p;
    dirs[i] = Normalized(ahead - behind);
  }

  // Round caps: quarter circles of rings beyond each end whose radius is above zero.
  const int capRings = 3;
  std::vector<TubePoint> body;
  std::vector<Vec3> bodyDirs;
  if (samples.front().r > 0) {
    // Ring k sits r·sin α beyond the end with radius r·cos α. For k = 3, 2, 1, α is 90°, 60° and
    // 30°, giving offsets r, 0.87r, 0.5r and radii near 0, 0.5r, 0.87r: a quarter circle closing
    // onto the first sample.
    for (int k = capRings; k > 0; --k) {
      float alpha = 0.5f * kPi * k / capRings;
      body.push_back({samples.front().p - dirs.front() * (samples.front().r * std::sin(alpha)),
                      samples.front().r * std::cos(alpha)});
      bodyDirs.push_back(dirs.front());
    }
  }
  body.insert(body.end(), samples.begin(), samples.end());
  bodyDirs.insert(bodyDirs.end(), dirs.begin(), dirs.end());
  if (samples.back().r > 0) {
    for (int k = 1; k <= capRings; ++k) {
      float alpha = 0.5f * kPi * k / capRings;
      body.push_back({samples.back().p + dirs.back() * (samples.back().r * std::sin(alpha)),
                      samples.back().r * std::cos(alpha)});
      bodyDirs.push_back(dirs.back());
    }
  }

  std::vector<Ring> rings;
  Vec3 a = Perpendicular(side, bodyDirs.front());
  for (size_t i = 0; i < body.size(); ++i) {
    // Each ring's `a` is the previous one projected into the plane across the new direction. It
    // starts from `side`, so the seam (phi = 0) lies toward `side`.
    a = Perpendicular(a, bodyDirs[i]);  // carried along the curve so that the tube does not twist
    // With unit, perpendicular `a` and direction, a × b equals the direction, so the rings face
    // outward as Ring requires. `flatten` scales only the `a` axis: at 0.2 the tube is a fifth as
    // thick toward `side`.
    Vec3 b = Cross(bodyDirs[i], a);
    rings.push_back({body[i].p, a * (body[i].r * flatten), b * body[i].r});
  }
  AddSweep(model, part, rings, segments, chart);
}

// A positive angle turns +y toward +z. Normals are directions, so they turn without the pivot. The
// `break` turns a part listed twice only once.
void TurnPartsAboutX(Model& model, const std::vector<int>& parts, Vec3 pivot, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  auto turn = [&](Vec3 v) { return Vec3{v.x, v.y * c - v.z * s, v.y * s + v.z * c}; };
  for (ModelVertex& vertex : model.vertices) {
    for (int part : parts) {
      if (vertex.part == part) {
        vertex.pos = pivot + turn(vertex.pos - pivot);
        vertex.normal = turn(vertex.normal);
        break;
      }
    }
  }
}

void ComputeNormals(Model& model) {
  using Key = std::tuple<int, long, long, long>;
  // Positions are rounded to 1e-4 units and keyed together with the part. A seam's duplicate
  // vertices and a pole's ring therefore share one sum, while touching parts keep separate
  // normals.
  auto keyOf = [](const ModelVertex& v) {
    return Key{v.part, std::lround(v.pos.x * 1e4f), std::lround(v.pos.y * 1e4f),
               std::lround(v.pos.z * 1e4f)};
  };
  std::map<Key, Vec3> sums;
  // Unnormalised cross products are summed, so larger triangles weigh more. A trailing index count
  // not divisible by three is ignored.
  for (size_t i = 0; i + 2 < model.indices.size(); i += 3) {
    const ModelVertex* tri[3] = {&model.vertices[model.indices[i]],
                                 &model.vertices[model.indices[i + 1]],
                                 &model.vertices[model.indices[i + 2]]};
    Vec3 n = Cross(tri[1]->pos - tri[0]->pos, tri[2]->pos - tri[0]->pos);
    for (const ModelVertex* v : tri) {
      Vec3& sum = sums[keyOf(*v)];
      sum = sum + n;
    }
  }
  // A vertex in no kept triangle sums to zero and keeps a zero normal.
  for (ModelVertex& v : model.vertices) v.normal = Normalized(sums[keyOf(v)]);
}

void AddTorus(Model& model, int part, Vec3 centre, float radius, float thickness, int segments,
              int around, Chart chart) {
  std::vector<Ring> rings;
  // around + 1 rings, the last landing on the first, so the loop closes with a seam at psi = 0.
  // `a` is the outward radial and `b` points down the z axis.
  for (int k = 0; k <= around; ++k) {
    float psi = 2 * kPi * k / around;
    Vec3 radial{std::cos(psi), std::sin(psi), 0};
    rings.push_back({centre + radial * radius, radial * thickness, {0, 0, -thickness}});
  }
  AddSweep(model, part, rings, segments, chart);
}
