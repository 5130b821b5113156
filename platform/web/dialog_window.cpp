// The browser's dialog window: a modal dialog of the page, drawn over the game's canvas with HTML
// in the look of the desktop's (grey face, sunken edit box, raised buttons, the default one
// framed, the same places and sizes). While it is open it has the keyboard: the page's own edit
// box takes the typing, Enter and Escape act as on the desktop, and no key reaches the game. When
// it closes the keyboard goes back to where it was. The game's ticks keep running in the modal
// loop meanwhile, which sleeps between messages.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "file_names.h"
#include "platform/cp1252.h"
#include "platform/dialog_window.h"
#include "platform/held_keys.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/program_icon.h"
#include "platform/startup.h"
#include "platform/window_registry.h"

namespace plat {
namespace {

// The page's side: builds the dialog from its description (JSON), reports how it ended through
// boomvale_dialog_end, and hands over the edit box's text when asked.
EM_JS(void, ShowPageDialog,
      (int window, const char* json, const unsigned char* icon, int iconSize), {
  const dlg = JSON.parse(UTF8ToString(json));
  // The open dialogs, the innermost last (a box may open over another: the music's error box
  // over the name box), and the texts of those that ended.
  const page = Module.boomvaleDialogs || (Module.boomvaleDialogs = { open: [], texts: {} });
  if (!document.getElementById("boomvale-dialog-style")) {
    const style = document.createElement("style");
    style.id = "boomvale-dialog-style";
    // The dialogs' text in the face the game's own text falls back on, which the site carries.
    style.textContent = [
      "@font-face{font-family:BoomvaleSans;src:url(" + dlg.fonts[0] + ")}",
      "@font-face{font-family:BoomvaleSans;font-weight:bold;src:url(" + dlg.fonts[1] + ")}",
      ".bv-shade{position:fixed;inset:0;z-index:10;display:flex;align-items:center;",
      "justify-content:center}",
      ".bv-dialog{background:#d4d0c8;border:1px solid;border-color:#fff #404040 #404040 #fff;",
      "box-shadow:1px 1px 0 #000;font:13px BoomvaleSans,Arial,sans-serif;color:#000;",
      "user-select:none}",
      ".bv-title{display:flex;align-items:center;height:18px;padding:0 2px 0 4px;color:#fff;",
      "font-weight:bold;background:linear-gradient(90deg,#0a246a,#a6caf0)}",
      ".bv-title span{flex:1;white-space:pre;overflow:hidden}",
      ".bv-face{position:relative}",
      ".bv-face>*{position:absolute;box-sizing:border-box;margin:0}",
      ".bv-text{white-space:pre;line-height:13px}",
      ".bv-button,.bv-close{background:#d4d0c8;font:inherit;color:#000;padding:0;",
      "border:1px solid;border-color:#fff #808080 #808080 #fff}",
      ".bv-close{width:16px;height:14px;line-height:10px;font-weight:bold}",
      ".bv-default{outline:1px solid #000}",
      ".bv-edit{background:#fff;font:inherit;padding:0 2px;border:1px solid;",
      "border-color:#808080 #fff #fff #808080;outline:none}",
      ".bv-rule{height:2px;border-top:1px solid #808080;border-bottom:1px solid #fff}"
    ].join("");
    document.head.appendChild(style);
  }
  const px = (units, unit) => Math.round(units * unit) + "px";
  const place = (element, x, y, w, h) => {
    element.style.left = px(x, dlg.unitX);
    element.style.top = px(y, dlg.unitY);
    if (w !== undefined) element.style.width = px(w, dlg.unitX);
    if (h !== undefined) element.style.height = px(h, dlg.unitY);
    return element;
  };
  const make = (tag, cls, text) => {
    const element = document.createElement(tag);
    element.className = cls;
    if (text !== undefined) element.textContent = text;
    return element;
  };
  const shade = make("div", "bv-shade");
  const box = make("div", "bv-dialog");
  box.setAttribute("role", "dialog");
  box.setAttribute("aria-modal", "true");
  box.setAttribute("aria-label", dlg.caption);
  box.dataset.window = window;
  const title = make("div", "bv-title");
  title.appendChild(make("span", "", dlg.caption));
  const close = make("button", "bv-close", "\u00d7");
  close.tabIndex = -1;
  title.appendChild(close);
  const face = make("div", "bv-face");
  face.style.width = px(dlg.width, dlg.unitX);
  face.style.height = px(dlg.height, dlg.unitY);
  box.append(title, face);
  shade.appendChild(box);

  let edit = null;
  const finish = command => {
    if (page.open[page.open.length - 1].shade !== shade) return;  // a box above has the keys
    page.texts[window] = edit && command !== dlg.cancelId ? edit.value : "";
    Module["_boomvale_dialog_end"](window, command);
  };
  for (const text of dlg.texts) {
    face.appendChild(place(make("p", "bv-text", text.text), text.x, text.y));
  }
  if (dlg.rule) {
    face.appendChild(place(make("div", "bv-rule"), dlg.rule.x, dlg.rule.y, dlg.rule.width));
  }
  if (dlg.icon && iconSize > 0) {
    const picture = make("canvas", "bv-icon");
    picture.width = picture.height = iconSize;
    const pixels = new ImageData(iconSize, iconSize);
    pixels.data.set(HEAPU8.subarray(icon, icon + iconSize * iconSize * 4));
    picture.getContext("2d").putImageData(pixels, 0, 0);
    face.appendChild(place(picture, dlg.icon.x, dlg.icon.y, dlg.icon.size, dlg.icon.size));
  }
  for (const button of dlg.buttons) {
    const element = make("button", "bv-button", button.text);
    if (button.id === dlg.defaultButton) element.classList.add("bv-default");
    element.tabIndex = -1;
    element.addEventListener("click", () => finish(button.id));
    face.appendChild(place(element, button.x, button.y, button.width, button.height));
  }
  if (dlg.edit) {
    edit = make("input", "bv-edit");
    edit.type = "text";
    edit.spellcheck = false;
    edit.autocomplete = "off";
    // A phone's own keyboard: words capitalised as names are, its action key marked Done (it
    // sends Enter, which confirms).
    edit.setAttribute("autocapitalize", "words");
    edit.setAttribute("autocorrect", "off");
    edit.enterKeyHint = "done";
    face.appendChild(place(edit, dlg.edit.x, dlg.edit.y, dlg.edit.width, dlg.edit.height));
  }
  close.addEventListener("click", () => { if (dlg.cancelId) finish(dlg.cancelId); });
  // The dialog keeps every key pressed: the game's handlers on the window never see one. A key let
  // go goes on to them, so that a key held when the box opened is let go there (GiveKeysBack).
  const keep = event => {
    event.stopPropagation();
    if (event.type !== "keydown") return;
    if (event.key === "Enter") {
      event.preventDefault();
      if (dlg.defaultButton) finish(dlg.defaultButton);
    } else if (event.key === "Escape") {
      event.preventDefault();
      if (dlg.cancelId) finish(dlg.cancelId);
    } else if (!edit || event.key === "Tab") {
      event.preventDefault();
    }
  };
  for (const type of ["keydown", "keypress"]) shade.addEventListener(type, keep);
  // A click outside the edit box leaves the keyboard where it is. A tap on the box's face puts
  // the typing back in the edit box: a phone opens its keyboard only for a touch of the player's.
  shade.addEventListener("mousedown", event => {
    event.stopPropagation();
    if (event.target !== edit) event.preventDefault();
  });
  if (edit) {
    face.addEventListener("click", event => {
      if (event.target.tagName !== "BUTTON") edit.focus();
    });
  }
  shade.tabIndex = -1;
  page.open.push({
    shade: shade, window: window, edit: edit, returnFocus: document.activeElement,
    pressDefault: () => { if (dlg.defaultButton) finish(dlg.defaultButton); }
  });
  // Beside the game's canvas, in the element the page shows full screen, when there is one.
  (document.getElementById("game") || document.body).appendChild(shade);
  (edit || shade).focus();
});

// Enter from elsewhere than the page's keyboard (a gamepad's A) presses the default button.
EM_JS(void, PressPageDialogDefault, (), {
  const open = Module.boomvaleDialogs.open;
  open[open.length - 1].pressDefault();
});

// The text the dialog `window` ended with; for one the page did not end (the program ended under
// it), what is typed in its edit box so far. Window 0: the innermost open dialog with an edit box.
EM_JS(int, PageDialogTextLength, (int window), {
  const page = Module.boomvaleDialogs || { open: [], texts: {} };
  if (window in page.texts) return lengthBytesUTF8(page.texts[window]);
  const typing = page.open.filter(d => d.edit && (window === 0 || d.window === window)).pop();
  return typing ? lengthBytesUTF8(typing.edit.value) : 0;
});

EM_JS(void, TakePageDialogText, (int window, char* buffer, int size), {
  const page = Module.boomvaleDialogs || { open: [], texts: {} };
  const typing = page.open.filter(d => d.edit && (window === 0 || d.window === window)).pop();
  const text = window in page.texts ? page.texts[window] : typing ? typing.edit.value : "";
  stringToUTF8(text, buffer, size);
  delete page.texts[window];
});

// Takes the innermost dialog away; the keys go back to where they were before it.
EM_JS(void, RemovePageDialog, (), {
  const page = Module.boomvaleDialogs;
  const gone = page && page.open.pop();
  if (!gone) return;
  gone.shade.remove();
  if (gone.returnFocus && gone.returnFocus.isConnected) gone.returnFocus.focus();
});

// The text of the dialog `window` (see PageDialogTextLength), as Windows-1252.
std::string PageDialogText(int window) {
  std::string text(static_cast<size_t>(PageDialogTextLength(window)) + 1, '\0');
  TakePageDialogText(window, text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return Utf8ToCp1252(text);
}

std::string Quoted(const std::string& cp1252) {
  std::string out = "\"";
  for (char c : Cp1252ToUtf8(cp1252)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Describe(const DialogTemplate& dlg) {
  auto number = [](float value) { return std::to_string(value); };
  // The site's fonts, by the names the build gives them, and the template.
  std::string json = "{\"fonts\":[" + Quoted(names::kFontRegular) + "," +
                     Quoted(names::kFontBold) + "],\"caption\":" + Quoted(dlg.caption) +
                     ",\"unitX\":" + number(kDialogUnitX) + ",\"unitY\":" + number(kDialogUnitY) +
                     ",\"width\":" + std::to_string(dlg.width) +
                     ",\"height\":" + std::to_string(dlg.height) +
                     ",\"defaultButton\":" + std::to_string(dlg.defaultButton) +
                     ",\"cancelId\":" + std::to_string(dlg.cancelId) + ",\"texts\":[";
  for (size_t i = 0; i < dlg.texts.size(); ++i) {
    const DialogText& text = dlg.texts[i];
    json += (i ? "," : "") + std::string("{\"x\":") + std::to_string(text.x) +
            ",\"y\":" + std::to_string(text.y) + ",\"text\":" + Quoted(text.text) + "}";
  }
  json += "],\"buttons\":[";
  for (size_t i = 0; i < dlg.buttons.size(); ++i) {
    const DialogButton& b = dlg.buttons[i];
    json += (i ? "," : "") + std::string("{\"id\":") + std::to_string(b.id) +
            ",\"x\":" + std::to_string(b.x) + ",\"y\":" + std::to_string(b.y) +
            ",\"width\":" + std::to_string(b.width) + ",\"height\":" + std::to_string(b.height) +
            ",\"text\":" + Quoted(b.text) + "}";
  }
  json += "]";
  if (dlg.hasEdit) {
    json += ",\"edit\":{\"x\":" + std::to_string(dlg.editX) + ",\"y\":" +
            std::to_string(dlg.editY) + ",\"width\":" + std::to_string(dlg.editWidth) +
            ",\"height\":" + std::to_string(dlg.editHeight) + "}";
  }
  if (dlg.ruleWidth > 0) {
    json += ",\"rule\":{\"x\":" + std::to_string(dlg.ruleX) + ",\"y\":" +
            std::to_string(dlg.ruleY) + ",\"width\":" + std::to_string(dlg.ruleWidth) + "}";
  }
  if (dlg.iconSize > 0) {
    json += ",\"icon\":{\"x\":" + std::to_string(dlg.iconX) + ",\"y\":" +
            std::to_string(dlg.iconY) + ",\"size\":" + std::to_string(dlg.iconSize) + "}";
  }
  return json + "}";
}

// The dialog's window in the message loop: the keyboard's keys stay with the page's dialog, so it
// gets only a gamepad's, the end the page reports and the loop's unwinding.
class PageDialog final : public MessageHandler {
 public:
  PageDialog() : id_(RegisterWindow(this)) {}
  ~PageDialog() {
    RemovePageDialog();
    UnregisterWindow(id_);
  }
  WindowId Id() const { return id_; }
  void HandleMessage(const Message& msg) override {
    if (msg.kind == MsgKind::Close && cancelId_) EndModal(id_, cancelId_);
    if (msg.kind == MsgKind::KeyDown && msg.key == VK_RETURN) PressPageDialogDefault();
  }
  void SetCancelId(int id) { cancelId_ = id; }

 private:
  const WindowId id_;
  int cancelId_ = 0;
};

// The keys let go while a dialog had the keyboard went to the dialog: once the game has the
// keyboard again, those it held before are let go there too, or it would go on acting on them.
// A box over another leaves this to the one below, which has the keys after it.
void GiveKeysBack(const std::vector<int>& heldBefore) {
  if (DialogHasKeys() || MainWindow() == 0) return;
  const std::vector<int> held = HeldKeys();
  for (int key : heldBefore) {
    if (std::binary_search(held.begin(), held.end(), key)) continue;
    Message up;
    up.kind = MsgKind::KeyUp;
    up.key = key;
    up.window = MainWindow();
    Dispatch(up);
  }
}

}  // namespace

DialogResult ShowDialogWindow(const DialogTemplate& dlg) {
  DialogResult result;
  if (!IsRunning()) return result;
  const std::vector<int> heldBefore = HeldKeys();
  {
    PageDialog window;
    window.SetCancelId(dlg.cancelId);
    ShowPageDialog(window.Id(), Describe(dlg).c_str(), kProgramIconLarge.rgba,
                   kProgramIconLarge.size);
    result.command = RunModalLoop(window.Id());
    result.editText = PageDialogText(window.Id());
  }
  GiveKeysBack(heldBefore);
  return result;
}

std::string TypedSoFar() { return PageDialogText(0); }

}  // namespace plat

// Called by the page when its dialog ends: by a button, Enter, Escape or the close box.
extern "C" EMSCRIPTEN_KEEPALIVE void boomvale_dialog_end(int window, int command) {
  plat::EndModal(window, command);
}
