// The single-threaded message loop: windows, their timers and the modal loops that dispatch to them.
//
// Every window of the program (the game's main window, the hidden music window, each dialog and
// message box) registers a handler and gets a WindowId. Key messages go to the innermost modal
// window only; timer messages go to whichever window owns the timer, from whatever modal loop is
// running, so ticks run nested inside dialogs. A timer has at most one pending message and periods
// missed while the thread was busy are not made up.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

using WindowId = int;  // 0 is no window

enum class MsgKind {
  KeyDown,  // key: virtual-key code; repeat: auto-repeat
  KeyUp,    // key: virtual-key code
  Text,     // text: typed characters, Windows-1252
  Timer,    // timerId
  Size,     // width, height: the new client area
  Click,    // x, y: the left mouse button went down at this client position
  Paint,    // the window's content was lost and must be drawn again
  Close,    // the window manager or Alt+F4 asks the window to close
  Quit,     // the program is ended (SIGTERM, SIGINT, main window destroyed): all modal loops unwind
};

struct Message {
  MsgKind kind = MsgKind::Timer;
  WindowId window = 0;
  int key = 0;
  bool repeat = false;
  int timerId = 0;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  std::string text;
};

class MessageHandler {
 public:
  virtual void HandleMessage(const Message& msg) = 0;

 protected:
  ~MessageHandler() = default;
};

WindowId RegisterWindow(MessageHandler* handler);
// Also kills the window's timers and drops its pending messages.
void UnregisterWindow(WindowId window);

// Starts or replaces the timer `id` of `window`; returns id.
int SetTimer(WindowId window, int id, uint32_t periodMs);
void KillTimer(WindowId window, int id);

// Runs a modal loop for `window` until EndModal(window, result) is called from a handler; returns
// that result. Returns -1 at once when the platform is not running.
// Once a Quit message has arrived, every modal loop ends, the innermost first, and a new one ends
// at once: the main window's as its close request makes it end, every other one with -1.
int RunModalLoop(WindowId window);
void EndModal(WindowId window, int result);

// The thread's main window: the owner of the program's other windows.
void SetMainWindow(WindowId window);
WindowId MainWindow();
// The timer messages the loop has dispatched to the main window so far: the game's ticks.
uint32_t MainWindowTicks();

// Delivers a message to its window's handler directly, as the loop would.
void Dispatch(const Message& msg);

}  // namespace plat
