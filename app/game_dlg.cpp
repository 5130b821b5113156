#include "app/game_dlg.h"

#include <GL/gl.h>

#include <cstdio>

#include "app/about_dlg.h"
#include "game/startup_stages.h"
#include "platform/application_name.h"
#include "platform/dialogs.h"
#include "platform/exit_hook.h"
#include "platform/keys.h"
#include "platform/midi_out.h"

CGameDlg::CGameDlg(int width, int height) : m_nRequestedWidth(width), m_nRequestedHeight(height) {}

CGameDlg::~CGameDlg() {
  Destroy();
  // From here the game record's own end saves the table.
  plat::SetExitHook(nullptr);
}

int CGameDlg::DoModal() {
  if (!Create()) {
    Destroy();
    return -1;
  }
  int result = plat::RunModalLoop(m_hWnd);
  Destroy();
  return result;
}

bool CGameDlg::Create() {
  m_hWnd = plat::RegisterWindow(this);
  plat::SetMainWindow(m_hWnd);
  return OnInitDialog();
}

void CGameDlg::Destroy() {
  if (!m_hWnd) return;
  OnDestroy();
  plat::UnregisterWindow(m_hWnd);
  m_hWnd = 0;
}

bool CGameDlg::OnInitDialog() {
  // The music's SoundFont loads while the window and the scene are set up.
  plat::PrepareMidiOut();
  // Placing the window over the desktop raises the first size change.
  m_pDC = std::make_unique<plat::GlWindow>();
  if (!m_pDC->Open(m_hWnd, plat::ApplicationName(), m_nRequestedWidth, m_nRequestedHeight)) {
    return false;
  }
  MarkStage("window open");
  SetupPixelFormat();
  MarkStage("GL context made");
  m_game.InitGame();
  // A display that goes away under the game ends it at once: the table is saved first.
  plat::SetExitHook([this](bool) { m_game.SaveScores(); });
  m_nTimer = plat::SetTimer(m_hWnd, kTickTimerId, kTickMs);
  return true;
}

// A failure is reported and the game runs on without a picture. The box cannot show where no
// window can be drawn at all (an 8-bit display has neither GL nor a format SDL draws dialogs in),
// so the failure goes to the standard error as well, as a missing display does.
bool CGameDlg::SetupPixelFormat() {
  std::string failure;
  if (m_pDC->CreateContext(failure)) return true;
  std::fprintf(stderr, "%s: %s\n", plat::ApplicationName().c_str(), failure.c_str());
  plat::MessageBox(failure, plat::ApplicationName());
  return false;
}

void CGameDlg::OnDestroy() {
  plat::KillTimer(m_hWnd, m_nTimer);
  // The music window goes down with its owner: playback stops and the output closes.
  m_game.m_musicWnd.DestroyWindow();
  if (m_pDC) {
    m_pDC->DestroyContext();
    m_pDC.reset();
  }
}

void CGameDlg::HandleMessage(const plat::Message& msg) {
  switch (msg.kind) {
    case plat::MsgKind::KeyDown:
    case plat::MsgKind::KeyUp:
      PreTranslateMessage(msg);
      break;
    case plat::MsgKind::Timer:
      OnTimer(msg.timerId);
      break;
    case plat::MsgKind::Size:
      OnSize(msg.width, msg.height);
      break;
    case plat::MsgKind::Paint:
      m_game.ScreenLost();  // the next tick draws the window again
      break;
    case plat::MsgKind::Close:
      OnCancel();
      break;
    default:
      break;
  }
}

// The view never exceeds what the renderer can draw: a larger window is sized back to that.
void CGameDlg::OnSize(int cx, int cy) {
  if (m_pDC) m_pDC->HoldWithinLimits(cx, cy);
  glViewport(0, 0, cx, cy);
  m_game.SetViewSize(cx, cy);
  m_game.InitScene();
}

// The desktop gives our borderless window no system menu, so F1 stands in for its About item.
void CGameDlg::OnSysCommand(int command) {
  if ((command & 0xFFF0) == IDM_ABOUTBOX) RunAboutBox();
}

void CGameDlg::OnCancel() { plat::EndModal(m_hWnd, IDCANCEL); }

// What a dialog does with its keys after the filter: Escape closes, Enter is the empty OnOK.
bool CGameDlg::DefaultKeyHandling(const plat::Message& msg) {
  if (msg.kind != plat::MsgKind::KeyDown) return false;
  switch (msg.key) {
    case plat::VK_ESCAPE: OnCancel(); return true;
    case plat::VK_RETURN: OnOK(); return true;
    case plat::VK_F1: OnSysCommand(IDM_ABOUTBOX); return true;
    default: return false;
  }
}
