// Building blocks for the game's models: small vector maths, a model that keeps what the texture
// baker needs besides what the game stores, and swept surfaces (ellipsoids, tubes) from which every
// model is put together.
#pragma once

#include <cstdint>
#include <vector>

struct Vec3 {
  float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Normalized(Vec3 v);

// A rectangle of the texture that one part's surface is laid out on.
struct Chart {
  float u0, v0, u1, v1;
};

// The chart in cell (column, row) of a grid of columns x rows cells over the texture, shrunk by a
// small margin so that neighbouring parts do not bleed into each other when filtered.
Chart GridChart(int columns, int rows, int column, int row, int spanColumns = 1, int spanRows = 1);

struct ModelVertex {
  Vec3 pos;
  float u, v;  // texture coordinates
  Vec3 normal;
  int part;    // which part of the model, for painting its texture
  float s, t;  // place on the part's own surface: s around it, t along it, both 0 to 1
};

struct Model {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// One cross-section of a swept surface: the points centre + cos(phi) a + sin(phi) b. Rings follow one
// another along a x b, which makes the triangles face outward.
struct Ring {
  Vec3 centre, a, b;
};

// A surface through the rings, `segments` quads around, with its seam at phi = 0.
void AddSweep(Model& model, int part, const std::vector<Ring>& rings, int segments, Chart chart);

// An ellipsoid whose seam lies at its back (-x); t runs from its bottom to its top, and
// s = 0.5 is its front (+x).
void AddEllipsoid(Model& model, int part, Vec3 centre, Vec3 radii, int segments, int stacks,
                  Chart chart);

// A tube along a smooth curve through the control points, its radius following theirs. Ends
// with a radius above zero are closed by a round cap. `flatten` squeezes the cross-section in
// the direction of `side` (1 keeps it round).
struct TubePoint {
  Vec3 p;
  float r;
};
void AddTube(Model& model, int part, const std::vector<TubePoint>& points, int samplesPerSpan,
             int segments, Chart chart, Vec3 side = {0, 0, 1}, float flatten = 1.0f);

// A ring-shaped tube of `thickness` around the circle of `radius` about `centre`, in the plane z = const.
void AddTorus(Model& model, int part, Vec3 centre, float radius, float thickness, int segments,
              int around, Chart chart);

// Turns every vertex of the parts in `parts` by `angle` radians about the x axis through `pivot`.
void TurnPartsAboutX(Model& model, const std::vector<int>& parts, Vec3 pivot, float angle);

// Smooth vertex normals: face normals averaged over the vertices of one part that share a place, so
// that seams and poles get one normal.
void ComputeNormals(Model& model);
