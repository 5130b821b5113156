// Small modal windows of our own, centred and kept above the game: message boxes and dialogs made
// of static texts, an optional single-line edit box, an optional horizontal rule, an optional
// picture of the program's icon and push buttons. Every one carries the program's icon.
// Each runs its own modal loop, so timers of other windows keep ticking behind it.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct DialogText {
  int x, y;  // dialog units from the top left, as in a Windows dialog template
  std::string text;
};

struct DialogButton {
  int id;  // the command the dialog returns when the button is clicked
  int x, y, width, height;
  std::string text;
};

struct DialogTemplate {
  std::string caption;
  int width = 0, height = 0;  // dialog units (a unit is about 1.75 pixels across, 1.6 down)
  std::vector<DialogText> texts;
  std::vector<DialogButton> buttons;
  int defaultButton = 0;    // Enter returns this id; 0: Enter does nothing
  bool hasEdit = false;     // one single-line edit box scrolling horizontally
  int editX = 0, editY = 0, editWidth = 0, editHeight = 0;
  int ruleX = 0, ruleY = 0, ruleWidth = 0;  // an etched horizontal rule when ruleWidth > 0
  int cancelId = 0;         // Escape and the close box return this id; 0: they do nothing
  int iconX = 0, iconY = 0, iconSize = 0;  // the program's icon drawn here when iconSize > 0
};

struct DialogResult {
  // The button's id, the default button's id, cancelId, or -1 when not shown or ended with the
  // program (a quit request, the main window destroyed).
  int command = -1;
  // Windows-1252: the edit box's text, unless the dialog was cancelled. A dialog ended with the
  // program was never cancelled: what was typed is kept, as Enter would keep it.
  std::string editText;
};

DialogResult RunDialog(const DialogTemplate& dlg);

// What is typed so far in the edit box of the innermost open dialog that has one; "" when none
// is open. A program ended at once under the dialog keeps what the player typed.
std::string TypedSoFar();

// A message box with one OK button; returns once it is closed.
void MessageBox(const std::string& text, const std::string& caption);

// Called with every dialog and message box as it is shown; lets tests see what the user was told.
using DialogObserver = void (*)(const DialogTemplate& dlg, void* context);
void SetDialogObserver(DialogObserver observer, void* context);

}  // namespace plat
