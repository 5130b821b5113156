#include <GL/gl.h>

#include "world/bmp_texture.h"
#include "world/board.h"
#include "world/level_table.h"
#include "world/mesh.h"

namespace {

// One face as its own quad, the corners taking the texture corners (0,0), (1,0), (1,1), (0,1).
void DrawFace(const GLfloat (&corners)[4][3]) {
  static const GLfloat kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(kTexCoords[i][0], kTexCoords[i][1]);
    glVertex3fv(corners[i]);
  }
  glEnd();
}

}  // namespace

bool CBoard::LoadTextures() {
  return MakeBmpTexture("wood.bmp", GL_CLAMP, "Board", &m_texWall) &&
         MakeBmpTexture("board.bmp", GL_CLAMP, "Board", &m_texFloor) &&
         MakeBmpTexture("top.bmp", GL_CLAMP, "Board", &m_texTop) &&
         MakeBmpTexture("LandScape.bmp", GL_REPEAT, "Board", &m_texLandscape);
}

// No colour is set: the texture environment is GL_DECAL, so every face shows its texture as it is.
void CBoard::Draw() { DrawCells(nullptr); }

void CBoard::DrawSeenFrom(const Vector3& eye) { DrawCells(&eye); }

bool CBoard::IsWall(int r, int c) const {
  return r >= 0 && r < kBoardSide && c >= 0 && c < kBoardSide && m_cells[kBoardSide * r + c] == 0;
}

// With `eye`, a wall side is left out when the eye is not in front of it or the next cell is a
// wall too.
void CBoard::DrawCells(const Vector3* eye) {
  glEnable(GL_TEXTURE_2D);
  auto shown = [&](bool inFront, int r, int c) { return !eye || (inFront && !IsWall(r, c)); };
  for (int r = 0; r < kBoardSide; ++r) {
    for (int c = 0; c < kBoardSide; ++c) {
      const GLfloat x0 = r - 7.0f, x1 = r - 6.0f, y0 = c - 7.0f, y1 = c - 6.0f;
      const int code = m_cells[kBoardSide * r + c];
      if (code == 1 || code == 2) {
        glBindTexture(GL_TEXTURE_2D, m_texFloor);
        DrawFace({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
      } else if (code == 0) {
        // The sides start at their top edge, so the texture's t = 0 lies at z = 1. A wall has no
        // bottom face and no floor tile under it.
        glBindTexture(GL_TEXTURE_2D, m_texWall);
        if (shown(eye && eye->y < y0, r, c - 1))
          DrawFace({{x0, y0, 1}, {x1, y0, 1}, {x1, y0, 0}, {x0, y0, 0}});
        if (shown(eye && eye->x > x1, r + 1, c))
          DrawFace({{x1, y0, 1}, {x1, y1, 1}, {x1, y1, 0}, {x1, y0, 0}});
        if (shown(eye && eye->x < x0, r - 1, c))
          DrawFace({{x0, y0, 1}, {x0, y1, 1}, {x0, y1, 0}, {x0, y0, 0}});
        if (shown(eye && eye->y > y1, r, c + 1))
          DrawFace({{x1, y1, 1}, {x0, y1, 1}, {x0, y1, 0}, {x1, y1, 0}});
        glBindTexture(GL_TEXTURE_2D, m_texTop);
        DrawFace({{x0, y0, 1}, {x1, y0, 1}, {x1, y1, 1}, {x0, y1, 1}});
      }
    }
  }
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glBindTexture(GL_TEXTURE_2D, m_texLandscape);
  DrawMesh(LandscapeMesh);
}
