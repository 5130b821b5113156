// What every system's dialogs share: the message box's layout and the observer that tests use.
#include "platform/dialogs.h"

#include <algorithm>

#include "platform/dialog_window.h"
#include "platform/font_face.h"

namespace plat {
namespace {

DialogObserver g_observer = nullptr;
void* g_observerContext = nullptr;

}  // namespace

DialogResult RunDialog(const DialogTemplate& dlg) {
  if (g_observer) g_observer(dlg, g_observerContext);
  return ShowDialogWindow(dlg);
}

void MessageBox(const std::string& text, const std::string& caption) {
  DialogTemplate box;
  box.caption = caption;
  FontFace font;
  int textUnits = 120;
  if (font.Load("Sans", false)) {
    font.SetPixelSize(kDialogTextPixels);
    textUnits = static_cast<int>(font.TextWidth(text) / kDialogUnitX) + 1;
  }
  box.width = std::max(textUnits + 24, 90);
  box.height = 52;
  box.texts.push_back({12, 10, text});
  box.buttons.push_back({1, (box.width - 50) / 2, 30, 50, 14, "OK"});
  box.defaultButton = 1;
  box.cancelId = 1;  // a box with only OK also closes with Escape or its close box
  RunDialog(box);
}

void SetDialogObserver(DialogObserver observer, void* context) {
  g_observer = observer;
  g_observerContext = context;
}

}  // namespace plat
