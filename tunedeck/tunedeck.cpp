// The library's C interface: "MIDI_KB" controls, each with its own player.
#include "tunedeck/tunedeck.h"

#include <cstring>

#include "tunedeck/player.h"

// The handle owns its Player, so deleting the control runs the Player's destructor, which stops
// playback.
struct TdControl {
  tunedeck::Player player;
};

TdControl* TdCreateControl(const char* className) {
  // A null class name, or any name but "MIDI_KB", yields null.
  if (!className || std::strcmp(className, "MIDI_KB") != 0) return nullptr;
  return new TdControl;
}

void TdDestroyControl(TdControl* control) { delete control; }

int32_t ConnectDataFile(TdControl* control, const char* path) {
  if (!control) return TD_ERR_BAD_CONTROL;
  return control->player.Connect(path);
}

int32_t SetStartPosition(TdControl* control, uint32_t positionMs) {
  if (!control) return TD_ERR_BAD_CONTROL;
  control->player.SetStartPosition(positionMs);
  return 0;
}

uint32_t GetTimeLength(TdControl* control) { return control ? control->player.LengthMs() : 0; }

int32_t SetPlayingStatus(TdControl* control, TdPlayStatus status) {
  if (!control) return TD_ERR_BAD_CONTROL;
  if (status.dwPlay) {
    // A null record pointer hands Play a null output: the old playback stops and nothing new
    // starts.
    control->player.Play(status.ppMidiOut ? *status.ppMidiOut : nullptr);
  } else {
    control->player.Stop();
  }
  return 0;
}
