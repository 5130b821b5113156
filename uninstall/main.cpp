// BoomvaleUninst: removes the game's files from the working folder and its menu and desktop
// entries, then says so in one dialog. It asks nothing. Given "/S" (a silent uninstall runs it so)
// it shows no dialog either, so that nobody needs to be there to end it.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialogs.h"
#include "platform/hidden_window.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/startup.h"
#include "uninstall/places.h"
#include "uninstall/removal.h"

namespace {

constexpr int IDOK = 1;

plat::DialogTemplate FinishedDialog() {
  plat::DialogTemplate dlg;
  dlg.caption = "Finished";
  dlg.width = 243;
  dlg.height = 69;
  dlg.texts = {
      {7, 7, "The UnInstallation of the Boomvale Software has completed."},
      {8, 33, "Click on the button Close to close the Installation software."},
  };
  dlg.buttons = {{IDOK, 96, 51, 50, 14, "Close"}};
  dlg.defaultButton = IDOK;
  dlg.ruleX = 7;
  dlg.ruleY = 46;
  dlg.ruleWidth = 229;
  dlg.cancelId = 0;  // only Close (or Enter) ends it
  return dlg;
}

}  // namespace

int main(int argc, char** argv) {
  const bool silent = argc > 1 && std::strcmp(argv[1], "/S") == 0;
  std::string error;
  if (!plat::Startup(error)) {
    std::fprintf(stderr, "BoomvaleUninst: nothing removed, %s\n", error.c_str());
    return 0;
  }
  plat::HiddenWindow owner;
  if (!owner.Create("Boomvale Uninstall", error)) {
    std::fprintf(stderr, "BoomvaleUninst: nothing removed, %s\n", error.c_str());
    plat::Shutdown();
    return 0;
  }
  plat::SetMainWindow(owner.Id());

  // A working folder that could not be read is "": its files are skipped.
  uninst::RemoveGame(plat::GetCurrentFolder(), uninst::UserProgramsFolder(),
                     uninst::UserDesktopFolder());

  if (!silent) plat::RunDialog(FinishedDialog());
  owner.Destroy();
  plat::Shutdown();
  return 0;
}
