/*
 * Draws the built-in meshes from their interleaved six-float vertices, and scales their texture
 * coordinates in place.
 */
#include <GL/gl.h>

#include "world/mesh.h"

namespace {
constexpr int kVertexBytes = 6 * sizeof(float);
}

void DrawMesh(const Mesh& mesh) {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, kVertexBytes, mesh.m_pVertices);
  // Texture coordinates u and v start three floats into each vertex; the stride skips w.
  glTexCoordPointer(2, GL_FLOAT, kVertexBytes, mesh.m_pVertices + 3);
  glDrawElements(GL_TRIANGLES, mesh.m_nIndices, GL_UNSIGNED_INT, mesh.m_pIndices);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ScaleMeshTexCoords(const Mesh& mesh, float factor) {
  for (int i = 0; i < mesh.m_nVertices; ++i) {
    mesh.m_pVertices[6 * i + 3] *= factor;
    mesh.m_pVertices[6 * i + 4] *= factor;
  }
}
