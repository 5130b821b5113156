// The game record: everything one game is made of, its screens and its flags.
#pragma once

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>

#include "actors/bomb_list.h"
#include "actors/enemy_roster.h"
#include "audio/music_dlg.h"
#include "game/math3d.h"
#include "game/render_options.h"
#include "platform/frame_copy.h"
#include "scores/score_changes.h"
#include "scores/score_entry.h"
#include "world/board.h"
#include "world/hero.h"

class CJpegImage;

class CGame {
 public:
  CGame();
  virtual ~CGame();
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  int InitGame();
  int InitScene();

  // Frame and camera.
  void RenderFrame();
  void UpdateCamera();
  void SetViewSize(int width, int height);
  void ScreenToWorld(int x, int y, Vector3* out);

  // Held-key actions, applied by the tick.
  void StepForward();
  void StepBackward();
  void TurnRight();
  void TurnLeft();
  void Jump();
  void DropBomb();

  void LoseLife();
  void CompleteLevel();
  void PlayEffect(int effect);

  void LoadScores();
  void SaveScores();
  // Saves the table with `entry`, whose name is still being typed, in its place; the entry made
  // when the name box closes takes its place in the file.
  void SaveScoresWhileTyping(const ScoreEntry& entry);
  void ClearScores();
  void EnterHighScore();

  void StartSplashDecode();
  void LoadSplashTexture();
  // The window lost its pixels (uncovered, resized): the next frame draws in full.
  void ScreenLost() { m_shownTitle.reset(); }

  float m_viewAxes[9];  // camera axes; the last three floats are the up vector
  Vector3 m_vEye;
  Vector3 m_vTarget;
  float m_fAspect = 0.0f;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CBoard m_board;
  CHero m_hero;
  CEnemyRoster m_enemies;
  CMusicDlg m_musicWnd;
  int m_nLives = 0;
  int m_bGameOver = 0;
  int m_nScore = 0;
  ScoreEntry m_scores[5];
  ScoreChanges m_scoreChanges;  // since the table was read; the save makes them again
  bool m_bScoresLoaded = false;  // only a table that was read (or found missing) is saved
  unsigned m_texSplash = 0;
  int m_bTitleScreen = 1;
  CBombList m_bombs;
  int m_bLevelIntro = 0;
  int m_nIntroTicks = 0;
  RenderOptions m_options;

 private:
  // What the title picture was drawn for: the same camera and size draw the same pixels.
  struct TitleView {
    Vector3 eye, target;
    int width, height;
    unsigned texture;
    bool operator==(const TitleView& other) const;
  };

  void Clear();
  bool StoreScoreChanges(const ScoreChanges& changes, ScoreTable& saved);
  void DrawText(int x, int y, float r, float g, float b, const char* text);
  void DrawHud();
  void DrawTitleScreen();
  // What a title frame shows: the picture, and the score table after a game over.
  struct TitleScreen {
    TitleView view;
    int gameOver;
    std::array<ScoreEntry, std::extent_v<decltype(m_scores)>> scores;
  };
  bool ShowsTitleScreen(const TitleView& view) const;
  // The start-up's first picture, the warm-up and the first copy each take a title frame.
  bool StartUpTitleFramesDone() const { return m_nTitleFrames > 2; }
  void DrawTitlePicture(const TitleView& view);
  void WarmUp();
  void Present();

  std::future<std::shared_ptr<CJpegImage>> m_splashDecode;  // null when there is no picture
  plat::FrameCopy m_titleCopy;
  TitleView m_titleView = {};
  std::optional<TitleScreen> m_shownTitle;  // what the window shows, when it shows a title frame
  int m_nTitleFrames = 0;  // title frames drawn so far
  bool m_bWarmedUp = false;
};
