// The main window: covers the desktop, carries the GL surface, owns the game record, receives the
// keyboard and is driven by the 40 ms tick timer.
#pragma once

#include <memory>

#include "game/game.h"
#include "platform/gl_window.h"
#include "platform/messages.h"

extern unsigned g_nHeldKeys;  // held-key bits, applied once per tick

constexpr int kTickTimerId = 17682;
constexpr unsigned kTickMs = 40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDM_ABOUTBOX = 0x10;

class CGameDlg : public plat::MessageHandler {
 public:
  // `width` and `height` replace the desktop's size when both are positive (tests use that).
  explicit CGameDlg(int width = 0, int height = 0);
  virtual ~CGameDlg();
  CGameDlg(const CGameDlg&) = delete;
  CGameDlg& operator=(const CGameDlg&) = delete;

  // Opens the window and runs it until it is closed; returns IDCANCEL, or -1 when no window opened.
  int DoModal();
  // The two halves of DoModal, for driving the window message by message.
  bool Create();
  void Destroy();

  void HandleMessage(const plat::Message& msg) override;
  // The keyboard filter: held-key bits, Space and Shift, then the standard dialog keys.
  bool PreTranslateMessage(const plat::Message& msg);
  void OnTimer(int timerId);
  void OnSize(int cx, int cy);
  void OnSysCommand(int command);
  void OnOK() {}
  void OnCancel();

  CGame m_game;
  std::unique_ptr<plat::GlWindow> m_pDC;  // the window and its GL surface
  int m_nTimer = 0;
  plat::WindowId m_hWnd = 0;

 private:
  bool OnInitDialog();
  void OnDestroy();
  bool SetupPixelFormat();
  bool DefaultKeyHandling(const plat::Message& msg);

  int m_nRequestedWidth;
  int m_nRequestedHeight;
};
