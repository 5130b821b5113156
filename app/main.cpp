// The program object: runs the main window and ends when it closes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_dlg.h"
#include "platform/startup.h"

namespace {

class CGameApp {
 public:
  // Always false: the program ends once the window has closed, without a message pump of its own.
  bool InitInstance() {
    CGameDlg dlg;
    m_nResult = dlg.DoModal();
    return false;
  }
  int m_nResult = 0;
};

int Run() {
  std::string error;
  if (!plat::Startup(error)) {
    std::fprintf(stderr, "Boomvale: %s\n", error.c_str());
    return 1;
  }
  CGameApp app;
  app.InitInstance();
  plat::Shutdown();
  if (app.m_nResult < 0) {
    std::fprintf(stderr, "Boomvale: cannot open the game window\n");
    return 1;
  }
  return 0;
}

}  // namespace

// The program ends through exit() rather than main's return: in the browser main has long handed
// its call stack back to the page (Asyncify) when the game ends, and only exit() ends the program
// there, and tells the page so.
int main() { std::exit(Run()); }
