/*
 * Builds the About box as a dialog template (a caption, one line of text and an OK button) and
 * hands it to the platform's dialog runner.
 */
#include "app/about_dlg.h"

plat::DialogTemplate AboutBox() {
  plat::DialogTemplate about;
  about.caption = "About Mazeburst";
  about.width = 235;
  about.height = 55;
  about.iconX = 11;
  about.iconY = 17;
  about.iconSize = 20;
  about.texts.push_back({40, 10, "Mazeburst Version 1.0"});
  about.buttons.push_back({1, 178, 7, 50, 14, "OK"});
  about.defaultButton = 1;
  about.cancelId = 2;
  return about;
}

void RunAboutBox() { plat::RunDialog(AboutBox()); }
