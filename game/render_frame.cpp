#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "game/game.h"
#include "platform/gl_context.h"

// One frame per tick: it both advances the world and draws it.
void CGame::RenderFrame() {
  // The bomb drop gate reopens 11 frames after it closed, whatever the screen.
  if (g_bBombReady == 1) {
    g_nBombCooldown = 0;
  } else if (++g_nBombCooldown > 10) {
    g_bBombReady = 1;
    g_nBombCooldown = 0;
  }
  UpdateCamera();
  if (m_bTitleScreen) {
    DrawTitleScreen();
    return;
  }
  m_shownTitle.reset();
  Clear();
  if (m_options.skipHiddenWalls) {
    m_board.DrawSeenFrom(m_vEye);
  } else {
    m_board.Draw();
  }
  // The board is most of the frame's pixels: the renderer fills them while the actors are set up.
  if (m_options.flushBoard) glFlush();
  m_hero.Draw();
  m_enemies.UpdateAll();
  m_bombs.DrawAll();
  DrawHud();
  Present();
}

void CGame::Clear() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
          (m_options.clearStencil ? GL_STENCIL_BUFFER_BIT : 0));
}

// Colour before raster position: the raster position latches the current colour.
void CGame::DrawText(int x, int y, float r, float g, float b, const char* text) {
  Vector3 p;
  ScreenToWorld(x, y, &p);
  glColor3f(r, g, b);
  glRasterPos3f(p.x, p.y, p.z);
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

void CGame::DrawHud() {
  glListBase(1000);
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  char text[64];
  const int x = m_nWidth - 150;
  std::snprintf(text, sizeof text, "Enemies: %d", m_enemies.Count());
  DrawText(x, 100, 0, 1, 0, text);
  std::snprintf(text, sizeof text, "Level: %d", m_board.m_nLevel + 1);
  DrawText(x, 150, 0, 1, 1, text);
  std::snprintf(text, sizeof text, "Lifes: %d", m_nLives);
  DrawText(x, 200, 1, 0, 0, text);
  std::snprintf(text, sizeof text, "Scores: %d", m_nScore);
  DrawText(x, 250, 1, 0, 1, text);

  // The banner counts play frames only; the frame that ends it still shows it.
  if (m_bLevelIntro) {
    if (++m_nIntroTicks > 100) m_bLevelIntro = 0;
    std::snprintf(text, sizeof text, "Level %d", m_board.m_nLevel + 1);
    DrawText(m_nWidth / 2 - 100, m_nHeight / 4, 0, 1, 1, text);
  } else {
    m_nIntroTicks = 0;
  }
  // Texturing stays off: the next frame's drawing turns it on where it needs it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_DEPTH_TEST);
}

// The title picture over the whole window, with the score table after a game over. The depth
// test stays as the previous frame left it.
void CGame::DrawTitleScreen() {
  const TitleView view = {m_vEye, m_vTarget, m_nWidth, m_nHeight, m_texSplash};
  // A frame that would present the picture the window already shows would change no pixel, and
  // no state either, as it would set what the same frame before it set: the window keeps it.
  if (m_options.skipShownTitle && StartUpTitleFramesDone() && ShowsTitleScreen(view)) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_texSplash);
  // Not on the first title frame: that one is the start-up's first picture.
  if (m_options.warmUp && !m_bWarmedUp && m_nTitleFrames > 0) WarmUp();
  ++m_nTitleFrames;
  DrawTitlePicture(view);
  m_shownTitle = TitleScreen{view, m_bGameOver, {}};
  std::copy(std::begin(m_scores), std::end(m_scores), m_shownTitle->scores.begin());
  if (!m_bGameOver) {
    Present();
    return;
  }
  glListBase(1000);
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  const int x = m_nWidth / 2 - 150;
  DrawText(x, 50, 1, 1, 0, "The Best:");
  glColor3f(1, 0, 1);
  for (int i = 0; i < 5; ++i) {
    // Names may be of any length, so the line is formatted into a buffer of its own size.
    const char* format = "%d. %s : %d";
    const ScoreEntry& entry = m_scores[i];
    int length = std::snprintf(nullptr, 0, format, i + 1, entry.strName.c_str(), entry.nScore);
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&line[0], line.size(), format, i + 1, entry.strName.c_str(), entry.nScore);
    Vector3 p;
    ScreenToWorld(x, 100 + 50 * i, &p);
    glRasterPos3f(p.x, p.y, p.z);
    glCallLists(length, GL_UNSIGNED_BYTE, line.data());
  }
  DrawText(x, 350, 1, 1, 0, "Press 'SHIFT' to clean the Scores");
  Present();
}

// True when the window shows the title frame `view` and the current table would draw.
bool CGame::ShowsTitleScreen(const TitleView& view) const {
  if (!m_shownTitle || !(m_shownTitle->view == view) || m_shownTitle->gameOver != m_bGameOver) {
    return false;
  }
  return !m_bGameOver || std::equal(std::begin(m_scores), std::end(m_scores),
                                    m_shownTitle->scores.begin());
}

bool CGame::TitleView::operator==(const TitleView& other) const {
  return eye.x == other.eye.x && eye.y == other.eye.y && eye.z == other.eye.z &&
         target.x == other.target.x && target.y == other.target.y && target.z == other.target.z &&
         width == other.width && height == other.height && texture == other.texture;
}

// The picture is a textured quad over the whole window, the slowest kind of frame for a software
// renderer. The same camera and size give the same pixels, so a copy of the window's own first
// drawing stands in for it until the hero moves behind the title or the window changes size. The
// copy covers every pixel and nothing on the title screen tests depth, so that frame clears
// nothing.
void CGame::DrawTitlePicture(const TitleView& view) {
  if (m_options.reuseTitle && m_titleCopy.Held() && view == m_titleView && m_titleCopy.Put()) {
    return;
  }
  Clear();
  Vector3 corners[4];
  ScreenToWorld(0, 0, &corners[0]);
  ScreenToWorld(m_nWidth, 0, &corners[1]);
  ScreenToWorld(m_nWidth, m_nHeight, &corners[2]);
  ScreenToWorld(0, m_nHeight, &corners[3]);
  const float texCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(texCoords[i][0], texCoords[i][1]);
    glVertex3f(corners[i].x, corners[i].y, corners[i].z);
  }
  glEnd();
  // Not before the third title frame: the first is the start-up's first picture and the second
  // builds the play frame's shaders, and making the first copy builds the renderer's copy path,
  // too slow to share a tick with either.
  if (m_options.reuseTitle && StartUpTitleFramesDone() && m_titleCopy.Take(m_nWidth, m_nHeight)) {
    m_titleView = view;
  }
}

void CGame::Present() { plat::PresentCurrentContext(); }
