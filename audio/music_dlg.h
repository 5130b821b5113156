// The hidden music window: hosts the tunedeck "MIDI_KB" control and loops the MIDI piece on the
// synthesizer, restarting it from a once-a-second timer once the piece's length has passed.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "tunedeck/tunedeck.h"

class CMusicDlg : private plat::MessageHandler {
 public:
  CMusicDlg() = default;
  CMusicDlg(const CMusicDlg&) = delete;
  CMusicDlg& operator=(const CMusicDlg&) = delete;
  virtual ~CMusicDlg();

  // Creates the window and its control, then runs OnInitDialog, which connects the piece.
  bool Create(plat::WindowId owner);
  // (Re)starts the piece from the beginning on a newly opened synthesizer.
  void StartMusic();
  // Stops the piece, closes the synthesizer and kills the restart timer.
  void StopMusic();
  // Stops the music, then takes the window and its control down.
  bool DestroyWindow();
  plat::WindowId GetSafeHwnd() const { return m_hWnd; }

  TdMidiOut* m_hMidiOut = nullptr;  // the synthesizer the piece plays on, or null
  uint32_t m_dwLength = 0;          // the piece's length, ms
  uint32_t m_dwStart = 0;           // the tick count of the last start
  int m_nTimerId = 0;               // the restart check

 protected:
  int OnInitDialog();
  void OnTimer(int nIdEvent);

 private:
  void HandleMessage(const plat::Message& msg) override;

  plat::WindowId m_hWnd = 0;
  TdControl* m_hControl = nullptr;  // control 1000, class "MIDI_KB"
  int m_bStarting = 0;              // StartMusic is waiting for its error box to close
};
