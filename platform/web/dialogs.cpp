// The page's dialogs are not drawn yet: a page has one canvas, the game's, and SDL cannot make a
// second window beside it. Every dialog ends as not shown, as a dialog that cannot be made does
// on the desktop; a message box's text goes to the browser's console.
#include "platform/dialogs.h"

#include <cstdio>

namespace plat {
namespace {

DialogObserver g_observer = nullptr;
void* g_observerContext = nullptr;

}  // namespace

DialogResult RunDialog(const DialogTemplate& dlg) {
  if (g_observer) g_observer(dlg, g_observerContext);
  return DialogResult();
}

void MessageBox(const std::string& text, const std::string& caption) {
  DialogTemplate box;
  box.caption = caption;
  box.texts.push_back({0, 0, text});
  RunDialog(box);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void SetDialogObserver(DialogObserver observer, void* context) {
  g_observer = observer;
  g_observerContext = context;
}

}  // namespace plat
