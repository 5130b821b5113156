// The built-in models: static vertex and index lists drawn with one indexed call each.
#pragma once

// A vertex is six floats: position x, y, z (z up, one unit a maze cell), texture coordinates u and
// v, and a third texture coordinate w that nothing reads. Three indices make one triangle.
struct Mesh {
  float* m_pVertices;  // writable: the landscape's texture coordinates are scaled once at start-up
  int m_nVertices;
  const unsigned* m_pIndices;
  int m_nIndices;
};

extern const Mesh BombMesh;       // a ball-shaped bomb centred on its origin
extern const Mesh EnemyMesh;      // an enemy on its origin, facing +x
extern const Mesh HeroMesh[3];    // the hero facing +x: upper body toward +y, upright, toward -y
extern const Mesh LandscapeMesh;  // the valley around the maze, in world coordinates

// Draws the mesh with the caller's transform, texture and colour. Expects the vertex array enabled.
void DrawMesh(const Mesh& mesh);

// Multiplies the texture coordinates u and v of every vertex by factor, in place.
void ScaleMeshTexCoords(const Mesh& mesh, float factor);
