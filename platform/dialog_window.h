// The window a dialog is shown in: on the desktops a window of its own drawn by us, in the browser
// a modal dialog of the page drawn over the game. Either runs its own modal loop, so the timers of
// other windows keep ticking behind it. Platform-internal: the game calls RunDialog.
#pragma once

#include "platform/dialogs.h"

namespace plat {

constexpr float kDialogUnitX = 1.75f;  // pixels per horizontal dialog unit
constexpr float kDialogUnitY = 1.75f;  // pixels per vertical dialog unit
constexpr int kDialogTextPixels = 13;  // the height of the dialogs' text

// Shows `dlg` until it is closed; the result's command is -1 when it could not be shown.
DialogResult ShowDialogWindow(const DialogTemplate& dlg);

}  // namespace plat
