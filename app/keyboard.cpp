// The keyboard filter and the tick: the only places where player input enters the game.
#include "app/game_dlg.h"
#include "platform/keys.h"

unsigned g_nHeldKeys = 0;

namespace {

// Bit order is the order in which the tick applies the keys.
unsigned HeldKeyBit(int key) {
  switch (key) {
    case plat::VK_UP: return 0x01;
    case plat::VK_DOWN: return 0x02;
    case plat::VK_RIGHT: return 0x04;
    case plat::VK_LEFT: return 0x08;
    case plat::VK_CONTROL: return 0x10;
    case plat::VK_SHIFT: return 0x20;
    default: return 0;
  }
}

}  // namespace

bool CGameDlg::PreTranslateMessage(const plat::Message& msg) {
  if (msg.kind == plat::MsgKind::KeyDown) {
    g_nHeldKeys |= HeldKeyBit(msg.key);
    if (msg.key == plat::VK_SPACE && m_game.m_bTitleScreen) {
      g_nHeldKeys = 0;
      m_game.m_bTitleScreen = 0;
      if (m_game.m_bGameOver) {
        m_game.m_bLevelIntro = 1;
        m_game.m_bGameOver = 0;
        m_game.m_nLives = 3;
        m_game.m_board.m_nLevel = 0;
        m_game.m_board.LoadLevel();
        m_game.m_nScore = 0;
      }
    }
    // Every key-down clears, auto-repeat included.
    if (msg.key == plat::VK_SHIFT && m_game.m_bGameOver) m_game.ClearScores();
  } else if (msg.kind == plat::MsgKind::KeyUp) {
    g_nHeldKeys &= ~HeldKeyBit(msg.key);
  }
  return DefaultKeyHandling(msg);
}

// Keys are applied behind the title picture too; only a game over stops them.
void CGameDlg::OnTimer(int) {
  if (!m_game.m_bGameOver) {
    if (g_nHeldKeys & 0x01) m_game.StepForward();
    if (g_nHeldKeys & 0x02) m_game.StepBackward();
    if (g_nHeldKeys & 0x04) m_game.TurnRight();
    if (g_nHeldKeys & 0x08) m_game.TurnLeft();
    if (g_nHeldKeys & 0x10) m_game.DropBomb();
    if (g_nHeldKeys & 0x20) m_game.Jump();
  }
  m_game.RenderFrame();
}
