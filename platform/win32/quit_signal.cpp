// On Windows Ctrl+C and Ctrl+Break in the console the program was started from, and the console
// closing, ask the program to end. The handler runs on a thread of its own: it only sets the flag
// the message loop looks at between its waits of at most one timer period.
#include "platform/quit_signal.h"

#include <windows.h>

#include <atomic>

namespace plat {
namespace {

std::atomic<bool> g_signalled{false};

BOOL WINAPI OnConsoleEvent(DWORD) {
  g_signalled = true;
  return TRUE;
}

}  // namespace

void CatchQuitSignals() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool QuitSignalled() { return g_signalled; }

int QuitSignalFd() { return -1; }

}  // namespace plat
