#include "audio/music_dlg.h"

#include <cstdio>
#include <string>

#include "platform/application_name.h"
#include "platform/dialogs.h"
#include "platform/midi_out.h"
#include "platform/services.h"

namespace {

constexpr int kRestartTimer = 1;
constexpr uint32_t kRestartCheckMs = 1000;
constexpr char kPieceFile[] = "SONAT_A1.MID";

}  // namespace

CMusicDlg::~CMusicDlg() { DestroyWindow(); }

// The owner matters to a window tree only; here the game record holding this window takes it down.
bool CMusicDlg::Create(plat::WindowId /*owner*/) {
  m_hWnd = plat::RegisterWindow(this);
  m_hControl = TdCreateControl("MIDI_KB");
  OnInitDialog();
  return true;
}

int CMusicDlg::OnInitDialog() {
  m_hMidiOut = nullptr;
  const std::string path = plat::GetCurrentFolder() + "/" + kPieceFile;
  const int32_t rc = ConnectDataFile(m_hControl, path.c_str());
  if (rc < 0) {
    char text[32];
    std::snprintf(text, sizeof text, "Error = %d", rc);
    plat::MessageBox(text, plat::ApplicationName());
  }
  return 1;
}

void CMusicDlg::StartMusic() {
  // The error box below runs a modal loop in which this window's timer keeps firing; a restart
  // asked for meanwhile would stack another box and restart the piece again.
  if (m_bStarting) return;
  m_bStarting = 1;
  SetStartPosition(m_hControl, 0);
  m_dwLength = GetTimeLength(m_hControl);
  if (m_hMidiOut) {
    plat::MidiOutClose(m_hMidiOut);
    m_hMidiOut = nullptr;
  }
  if (!plat::MidiOutOpen(&m_hMidiOut)) {
    plat::MessageBox("Error opening Mapper", plat::ApplicationName());
    m_hMidiOut = nullptr;
  }
  const uint32_t now = plat::GetTickCount();
  TdPlayStatus status{};
  status.dwTime = now;
  status.dwLength = m_dwLength;
  status.dwPlay = 1;
  status.ppMidiOut = &m_hMidiOut;
  SetPlayingStatus(m_hControl, status);
  m_dwStart = now;
  m_nTimerId = plat::SetTimer(m_hWnd, kRestartTimer, kRestartCheckMs);
  m_bStarting = 0;
}

void CMusicDlg::StopMusic() {
  TdPlayStatus status{};
  status.dwTime = plat::GetTickCount();
  SetPlayingStatus(m_hControl, status);
  if (m_hMidiOut) {
    plat::MidiOutClose(m_hMidiOut);
    m_hMidiOut = nullptr;
  }
  plat::KillTimer(m_hWnd, m_nTimerId);
}

bool CMusicDlg::DestroyWindow() {
  if (!m_hWnd) return false;
  StopMusic();
  plat::UnregisterWindow(m_hWnd);
  m_hWnd = 0;
  TdDestroyControl(m_hControl);
  m_hControl = nullptr;
  return true;
}

void CMusicDlg::OnTimer(int /*nIdEvent*/) {
  // Unsigned 32-bit difference: right across the wrap of the tick count.
  if (plat::GetTickCount() - m_dwStart > m_dwLength) StartMusic();
}

void CMusicDlg::HandleMessage(const plat::Message& msg) {
  if (msg.kind == plat::MsgKind::Timer) OnTimer(msg.timerId);
}
