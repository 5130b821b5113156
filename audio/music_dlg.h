// The hidden music window: loops the MIDI piece through the tunedeck library.
#pragma once

#include "platform/messages.h"

class CMusicDlg {
 public:
  virtual ~CMusicDlg() = default;

  bool Create(plat::WindowId owner);
  void StartMusic();
  void StopMusic();
};
