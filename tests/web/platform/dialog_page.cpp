// A page that shows the game's two dialogs, the name entry and the About box, from the game's own
// templates, over and over, while a window's 40 ms timer ticks behind them; it reports each result
// to the page. The test can press a gamepad's A in a dialog.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/about_dlg.h"
#include "platform/dialogs.h"
#include "platform/event_source.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "scores/name_dlg.h"
#include "tests/web/platform/page_clock.h"

namespace {

EM_JS(void, Report, (int command, const char* hexText), {
  (Module.results = Module.results || []).push({ command: command, text: UTF8ToString(hexText) });
});
EM_JS(void, ReportTicks, (int ticks), { Module.ticks = ticks; });
// The test asks for a box over the open dialog, as the music's restart may show one.
EM_JS(int, BoxAsked, (), {
  const asked = Module.askBox;
  Module.askBox = false;
  return asked ? 1 : 0;
});

std::string Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

struct Ticker : plat::MessageHandler {
  int ticks = 0;
  void HandleMessage(const plat::Message& msg) override {
    if (msg.kind != plat::MsgKind::Timer) return;
    ReportTicks(++ticks);
    if (BoxAsked()) plat::MessageBox("Error opening Mapper", "Boomvale");
  }
};

void Show(const plat::DialogTemplate& dlg) {
  const plat::DialogResult result = plat::RunDialog(dlg);
  Report(result.command, Hex(result.editText).c_str());
}

}  // namespace

// A gamepad's A, as the desktop's event source delivers it to the dialog's window.
extern "C" EMSCRIPTEN_KEEPALIVE void pad_enter(int window) {
  plat::Message enter;
  enter.kind = plat::MsgKind::KeyDown;
  enter.window = window;
  enter.key = plat::VK_RETURN;
  plat::Dispatch(enter);
}

// What the name box holds so far, as the game's end would keep it.
extern "C" EMSCRIPTEN_KEEPALIVE void report_typed() {
  const std::string typed = Hex(plat::TypedSoFar());
  EM_ASM({ Module.typed = UTF8ToString($0); }, typed.c_str());
}

int main() {
  plat::SetEventSource(std::make_unique<PageClock>());
  Ticker ticker;
  const plat::WindowId game = plat::RegisterWindow(&ticker);
  plat::SetMainWindow(game);
  plat::SetTimer(game, 1, 40);
  for (;;) {
    Show(CNameDlg::Template());
    Show(AboutBox());
  }
}
