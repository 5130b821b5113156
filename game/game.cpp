#include "game/game.h"

#include <GL/gl.h>

#include "game/startup_stages.h"
#include "platform/font.h"
#include "platform/messages.h"
#include "platform/services.h"

CGame::CGame() : m_viewAxes{1, 0, 0, 0, 1, 0, 0, 0, 1}, m_vEye{15, 15, 15}, m_vTarget{0, 0, 0} {}

CGame::~CGame() {
  plat::ShowCursor(true);
  // A window that never opened never read the table: saving would wipe the player's scores.
  if (m_bScoresLoaded) SaveScores();
}

int CGame::InitGame() {
  StartSplashDecode();
  m_nIntroTicks = 0;
  m_bLevelIntro = 1;
  LoadScores();
  m_nScore = 0;
  m_nLives = 3;
  InitScene();
  m_board.Setup();
  m_hero.m_pBoard = &m_board;
  m_hero.Init();
  MarkStage("scores, scene, board and hero set up");
  // Glyphs for the codes 0 to 254 in lists 1000 to 1254; a byte 255 has no list and draws nothing.
  plat::BuildBitmapFontLists("Arial", 30, true, 0, 255, 1000);
  glListBase(1000);
  MarkStage("font lists built");
  m_musicWnd.Create(plat::MainWindow());
  m_musicWnd.StartMusic();
  MarkStage("music started");
  m_enemies.m_pBoard = &m_board;
  m_enemies.m_pHero = &m_hero;
  m_enemies.m_pGame = this;
  m_enemies.Init();
  MarkStage("enemies made");
  LoadSplashTexture();
  MarkStage("title picture uploaded");
  plat::ShowCursor(false);
  m_bombs.Init();
  m_bombs.m_pGame = this;
  return 1;
}
