// Runs the real game in an offscreen GL window and drives it message by message and tick by
// tick on a virtual clock, from a fresh working folder holding the game's assets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_dlg.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scripted_event_source.h"

namespace testing_support {

struct Rgb {
  int r, g, b;
};

struct ShownDialog {
  std::string caption;
  std::vector<std::string> texts;
};

// Starts the platform once per process with the scripted event source; true when it runs.
bool StartPlatform();
ScriptedEventSource& Events();

// Records every dialog and message box shown while it lives.
class DialogRecorder {
 public:
  DialogRecorder();
  ~DialogRecorder();
  const std::vector<ShownDialog>& Shown() const { return shown_; }

 private:
  std::vector<ShownDialog> shown_;
};

class GameHarness {
 public:
  struct Options {
    bool withAssets = true;
    int width = 1024;
    int height = 768;
    // Runs before the window is created, in the working folder (to add or break files).
    void (*prepare)(const std::string& folder) = nullptr;
  };

  GameHarness();
  explicit GameHarness(const Options& options);
  ~GameHarness();

  CGameDlg& Dlg() { return *dlg_; }
  CGame& Game() { return dlg_->m_game; }
  std::string Folder() const { return folder_.Path().string(); }
  const std::vector<ShownDialog>& Dialogs() const { return recorder_.Shown(); }

  void KeyDown(int key, bool repeat = false);
  void KeyUp(int key);
  void Press(int key);  // down, then up, with no tick between
  // `count` tick messages, 40 ms apart on the virtual clock.
  void Tick(int count = 1);
  // Closes the window as Escape would and destroys the game record (scores saved).
  void Close();

  // The last rendered frame; (x, y) from the window's top left.
  Rgb Pixel(int x, int y);
  // Writes the last rendered frame as a binary PPM picture (for looking at a failure).
  void SaveFrame(const std::string& path);

 private:
  ScratchFolder folder_;
  DialogRecorder recorder_;
  std::unique_ptr<CGameDlg> dlg_;
};

// Resets the program-wide state that the game never resets itself, for independent tests.
void ResetProgramState();

}  // namespace testing_support
