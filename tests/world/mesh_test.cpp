// The generated models: well-formed index lists, the sizes the game's drawing assumes, outward
// faces, and hero poses that differ only in the swaying upper body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/mesh.h"

namespace {

// Axis-aligned bounds of a mesh's positions, per axis.
struct Extent {
  float lo[3], hi[3];
};

// Starts at plus and minus 1e9 so the first vertex sets both bounds. A mesh with no vertices
// returns these starting values unchanged.
Extent ExtentOf(const Mesh& mesh) {
  Extent e{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (int i = 0; i < mesh.m_nVertices; ++i) {
    for (int k = 0; k < 3; ++k) {
      e.lo[k] = std::min(e.lo[k], mesh.m_pVertices[6 * i + k]);
      e.hi[k] = std::max(e.hi[k], mesh.m_pVertices[6 * i + k]);
    }
  }
  return e;
}

// Vertices are six floats each: x, y, z, then three texture coordinates.
const float* Vertex(const Mesh& mesh, unsigned i) { return mesh.m_pVertices + 6 * i; }

// Six times the enclosed volume, positive when the triangles wind counter-clockwise seen from outside.
double SignedVolume(const Mesh& mesh) {
  // Each triangle adds the determinant a · (b × c), six times the signed volume of its tetrahedron
  // with the origin. Over a closed mesh the origin's part cancels out.
  double sum = 0;
  // t + 2 < count leaves out any trailing partial triangle.
  for (int t = 0; t + 2 < mesh.m_nIndices; t += 3) {
    const float* a = Vertex(mesh, mesh.m_pIndices[t]);
    const float* b = Vertex(mesh, mesh.m_pIndices[t + 1]);
    const float* c = Vertex(mesh, mesh.m_pIndices[t + 2]);
    sum += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
  }
  return sum;
}

struct MeshCase {
  const char* name;
  const Mesh* mesh;
};

const MeshCase kAllMeshes[] = {
    {"bomb", &BombMesh},        {"enemy", &EnemyMesh},        {"hero pose 1", &HeroMesh[0]},
    {"hero pose 2", &HeroMesh[1]}, {"hero pose 3", &HeroMesh[2]}, {"landscape", &LandscapeMesh},
};

TEST(MeshTest, IndexListsMakeWholeTrianglesOfExistingDistinctVertices) {
  for (const MeshCase& c : kAllMeshes) {
    SCOPED_TRACE(c.name);
    const Mesh& mesh = *c.mesh;
    ASSERT_GT(mesh.m_nIndices, 0);
    EXPECT_EQ(mesh.m_nIndices % 3, 0);
    for (int i = 0; i < mesh.m_nIndices; ++i) {
      // Compared as unsigned, so the index must lie within the vertex count.
      ASSERT_LT(mesh.m_pIndices[i], static_cast<unsigned>(mesh.m_nVertices)) << "index " << i;
    }
    for (int t = 0; t + 2 < mesh.m_nIndices; t += 3) {
      unsigned a = mesh.m_pIndices[t], b = mesh.m_pIndices[t + 1], cc = mesh.m_pIndices[t + 2];
      // A triangle that repeats a vertex has no area.
      EXPECT_TRUE(a != b && b != cc && a != cc) << "triangle " << t / 3;
    }
  }
}

TEST(MeshTest, StoredTextureCoordinatesStayWithinThePicture) {
  // The landscape's are scaled by 20 at start-up, so they must start within 0..1 too.
  for (const MeshCase& c : kAllMeshes) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.mesh->m_nVertices; ++i) {
      const float* v = Vertex(*c.mesh, i);
      // Only the first two texture coordinates are checked; the third is left alone.
      ASSERT_TRUE(v[3] >= 0 && v[3] <= 1 && v[4] >= 0 && v[4] <= 1) << "vertex " << i;
    }
  }
}

TEST(MeshTest, ModelsHaveAboutTheirExpectedSize) {
  const struct {
    const char* name;
    const Mesh* mesh;
    Extent expected;
  } cases[] = {
      {"bomb", &BombMesh, {{-0.15f, -0.15f, -0.18f}, {0.15f, 0.16f, 0.19f}}},
      {"enemy", &EnemyMesh, {{-0.24f, -0.25f, 0.0f}, {0.24f, 0.25f, 0.43f}}},
      {"hero", &HeroMesh[1], {{-0.51f, -0.37f, -0.38f}, {0.30f, 0.37f, 0.66f}}},
  };
  // An absolute tolerance on every face of the box.
  const float tolerance = 0.12f;
  for (const auto& c : cases) {
    Extent e = ExtentOf(*c.mesh);
    for (int k = 0; k < 3; ++k) {
      // "xyz"[k] names the axis in the failure trace.
      SCOPED_TRACE(std::string(c.name) + " axis " + "xyz"[k]);
      EXPECT_NEAR(e.lo[k], c.expected.lo[k], tolerance);
      EXPECT_NEAR(e.hi[k], c.expected.hi[k], tolerance);
    }
  }
}

TEST(MeshTest, ClosedModelsFaceOutward) {
  // The landscape is an open surface, so it is checked by facing up instead.
  for (const Mesh* mesh : {&BombMesh, &EnemyMesh, &HeroMesh[0], &HeroMesh[1], &HeroMesh[2]}) {
    EXPECT_GT(SignedVolume(*mesh), 0);
  }
}

TEST(MeshTest, LandscapeIsAValleyUnderTheMazeWithARimHighAboveIt) {
  Extent e = ExtentOf(LandscapeMesh);
  EXPECT_LT(e.lo[0], -50);
  EXPECT_GT(e.hi[0], 50);
  EXPECT_LT(e.lo[1], -50);
  EXPECT_GT(e.hi[1], 50);
  EXPECT_NEAR(e.hi[2], 25, 5);
  for (int i = 0; i < LandscapeMesh.m_nVertices; ++i) {
    const float* v = Vertex(LandscapeMesh, i);
    // Within 8 of (0.5, 0.5): the maze spans -7 to 8 on both axes, centre 0.5 and half-width 7.5.
    if (std::fabs(v[0] - 0.5f) <= 8 && std::fabs(v[1] - 0.5f) <= 8) {  // under the maze
      EXPECT_TRUE(v[2] <= -3 && v[2] >= -8) << "vertex " << i << " at height " << v[2];
    }
  }
  // Seen from above: every triangle faces up.
  for (int t = 0; t + 2 < LandscapeMesh.m_nIndices; t += 3) {
    const float* a = Vertex(LandscapeMesh, LandscapeMesh.m_pIndices[t]);
    const float* b = Vertex(LandscapeMesh, LandscapeMesh.m_pIndices[t + 1]);
    const float* c = Vertex(LandscapeMesh, LandscapeMesh.m_pIndices[t + 2]);
    // The z part of (b - a) × (c - a), positive when the triangle runs counter-clockwise seen from
    // +z.
    float up = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    EXPECT_GT(up, 0) << "triangle " << t / 3;
  }
}

TEST(MeshTest, HeroPosesShareTrianglesAndTextureAndSwayOnlyTheUpperBody) {
  const Mesh& upright = HeroMesh[1];
  const struct {
    const Mesh* pose;
    float side;  // which way the upper body leans: +y or -y
  } leaning[] = {{&HeroMesh[0], 1.0f}, {&HeroMesh[2], -1.0f}};
  for (const auto& c : leaning) {
    const Mesh& pose = *c.pose;
    ASSERT_EQ(pose.m_nVertices, upright.m_nVertices);
    ASSERT_EQ(pose.m_nIndices, upright.m_nIndices);
    // The poses must index vertices in the same order, so only positions may differ.
    EXPECT_TRUE(std::equal(pose.m_pIndices, pose.m_pIndices + pose.m_nIndices, upright.m_pIndices));
    int moved = 0;
    double shift = 0;
    for (int i = 0; i < upright.m_nVertices; ++i) {
      const float* a = Vertex(pose, i);
      const float* b = Vertex(upright, i);
      ASSERT_TRUE(a[3] == b[3] && a[4] == b[4] && a[5] == b[5]) << "texture of vertex " << i;
      // Vertices left in place are skipped. Each moved one must sit above z = -0.1, outside the
      // legs.
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      ++moved;
      shift += a[1] - b[1];
      EXPECT_GT(b[2], -0.1f) << "vertex " << i << " of the legs moved";
    }
    // More than a tenth of the vertices move, but not all of them.
    EXPECT_GT(moved, upright.m_nVertices / 10);
    EXPECT_LT(moved, upright.m_nVertices);
    // The mean y shift of the moved vertices must pass 0.03 in the lean's direction. side makes
    // this negative for the third pose.
    EXPECT_GT(c.side * shift / moved, 0.03);
  }
}

TEST(MeshTest, ScalingTextureCoordinatesLeavesPositionsAndThirdCoordinate) {
  // Two vertices of six floats each; the index list only has to be the right length.
  float vertices[] = {1, 2, 3, 0.25f, 0.5f, 0.75f, -1, -2, -3, 1, 0, 0.5f};
  const unsigned indices[] = {0, 1, 0};
  // Fields in order: vertex array, vertex count, index array, index count.
  const Mesh mesh = {vertices, 2, indices, 3};
  ScaleMeshTexCoords(mesh, 20);
  // With a scale of 20: 0.25 becomes 5, 0.5 becomes 10, and 1 becomes 20. Positions and each third
  // coordinate (0.75, 0.5) stay as they were.
  const float expected[] = {1, 2, 3, 5, 10, 0.75f, -1, -2, -3, 20, 0, 0.5f};
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(vertices[i], expected[i]) << "float " << i;
}

}  // namespace
