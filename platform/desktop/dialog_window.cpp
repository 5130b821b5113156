// The desktop's dialog window, drawn with SDL's 2-D renderer and our FreeType text in the look of a
// classic desktop dialog: grey face, sunken edit box, raised buttons, the default one framed.
#include "platform/dialog_window.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/cp1252.h"
#include "platform/dialog_scale.h"
#include "platform/event_source.h"
#include "platform/font_face.h"
#include "platform/glyph_images.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/program_icon.h"
#include "platform/startup.h"
#include "platform/window_registry.h"

namespace plat {
namespace {

class DialogWindow;
// The open dialogs with an edit box, the innermost last.
std::vector<const DialogWindow*>& Typing() {
  static std::vector<const DialogWindow*> open;
  return open;
}

class DialogWindow final : public MessageHandler {
 public:
  explicit DialogWindow(const DialogTemplate& dlg)
      : dlg_(dlg),
        scale_(DialogScale()),
        textPixels_(static_cast<int>(kDialogTextPixels * scale_ + 0.5f)) {}
  ~DialogWindow() {
    Typing().erase(std::remove(Typing().begin(), Typing().end(), this), Typing().end());
    glyphs_.reset();  // its images go with the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
      // The owner is active again with the keyboard before this window goes, as on the desktop
      // the game came from; without a window manager nobody else would hand the focus back.
      ActivateWindow(MainWindow());
      ForgetSdlWindow(SDL_GetWindowID(window_));
      SDL_DestroyWindow(window_);
    }
    if (id_) UnregisterWindow(id_);
  }

  DialogResult Run() {
    DialogResult result;
    if (!IsRunning() || !font_.Load("Sans", false)) return result;
    font_.SetPixelSize(textPixels_);
    window_ = SDL_CreateWindow(Cp1252ToUtf8(dlg_.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, PxX(dlg_.width), PxY(dlg_.height),
                               SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SHOWN);
    if (!window_) return result;
    SetProgramIcon(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return result;
    glyphs_ = std::make_unique<GlyphImages>(font_, renderer_);
    id_ = RegisterWindow(this);
    AssociateSdlWindow(SDL_GetWindowID(window_), id_);
    ActivateWindow(id_);
    if (dlg_.hasEdit) {
      // Keys pressed for the game before the box showed (in the pause that opened it) are not
      // the start of what the player types here.
      if (HasEventSource()) CurrentEventSource().DropPendingText();
      SDL_StartTextInput();
      Typing().push_back(this);
    }
    Draw();
    result.command = RunModalLoop(id_);
    result.editText = result.command == -1 ? edit_ : accepted_;
    return result;
  }

  const std::string& Typed() const { return edit_; }

  void SetGlContext(SDL_Window* window, SDL_GLContext context) {
    glWindow_ = window;
    glContext_ = context;
  }

  void HandleMessage(const Message& msg) override {
    switch (msg.kind) {
      case MsgKind::KeyDown: OnKey(msg.key); break;
      case MsgKind::Text: Insert(msg.text); break;
      case MsgKind::Click: OnClick(msg.x, msg.y); break;
      case MsgKind::Close:
        if (dlg_.cancelId) EndModal(id_, dlg_.cancelId);
        break;
      default: break;
    }
    Draw();
  }

 private:
  int PxX(int units) const { return static_cast<int>(units * kDialogUnitX * scale_ + 0.5f); }
  int PxY(int units) const { return static_cast<int>(units * kDialogUnitY * scale_ + 0.5f); }

  void OnKey(int key) {
    switch (key) {
      case VK_RETURN:
        if (dlg_.defaultButton) Finish(dlg_.defaultButton);
        break;
      case VK_ESCAPE:
        if (dlg_.cancelId) EndModal(id_, dlg_.cancelId);
        break;
      case VK_BACK:
        if (caret_ > 0) edit_.erase(--caret_, 1);
        break;
      case VK_DELETE:
        if (caret_ < edit_.size()) edit_.erase(caret_, 1);
        break;
      case VK_LEFT: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
      case VK_RIGHT: caret_ = std::min(caret_ + 1, edit_.size()); break;
      case VK_HOME: caret_ = 0; break;
      case VK_END: caret_ = edit_.size(); break;
      default: break;
    }
  }

  void Insert(const std::string& text) {
    if (!dlg_.hasEdit) return;
    edit_.insert(caret_, text);
    caret_ += text.size();
  }

  void OnClick(int x, int y) {
    for (const DialogButton& button : dlg_.buttons) {
      if (x >= PxX(button.x) && x < PxX(button.x + button.width) && y >= PxY(button.y) &&
          y < PxY(button.y + button.height)) {
        Finish(button.id);
      }
    }
  }

  // A command that accepts the dialog takes the edit box's text along.
  void Finish(int command) {
    if (command != dlg_.cancelId) accepted_ = edit_;
    EndModal(id_, command);
  }

  void Fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_Rect rect = {x, y, w, h};
    SDL_RenderFillRect(renderer_, &rect);
  }

  // Two-tone frame: light on the top and left, dark on the bottom and right (or reversed).
  void Bevel(int x, int y, int w, int h, bool raised) {
    Uint8 light = raised ? 255 : 128, dark = raised ? 128 : 255;
    Fill(x, y, w, 1, light, light, light);
    Fill(x, y, 1, h, light, light, light);
    Fill(x, y + h - 1, w, 1, dark, dark, dark);
    Fill(x + w - 1, y, 1, h, dark, dark, dark);
  }

  // Draws Windows-1252 text with its top left at (x, y), clipped to `clip`.
  void Text(int x, int y, const std::string& text, const SDL_Rect& clip) {
    glyphs_->Draw(x, y + font_.Ascent(), text, clip);
  }

  void Draw() {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int width = PxX(dlg_.width), height = PxY(dlg_.height);
    Fill(0, 0, width, height, 212, 208, 200);
    SDL_Rect all = {0, 0, width, height};
    for (const DialogText& text : dlg_.texts) Text(PxX(text.x), PxY(text.y), text.text, all);
    if (dlg_.ruleWidth > 0) {
      Fill(PxX(dlg_.ruleX), PxY(dlg_.ruleY), PxX(dlg_.ruleWidth), 1, 128, 128, 128);
      Fill(PxX(dlg_.ruleX), PxY(dlg_.ruleY) + 1, PxX(dlg_.ruleWidth), 1, 255, 255, 255);
    }
    if (dlg_.iconSize > 0) {
      DrawProgramIcon(renderer_, PxX(dlg_.iconX), PxY(dlg_.iconY), PxX(dlg_.iconSize),
                      PxY(dlg_.iconSize));
    }
    for (const DialogButton& button : dlg_.buttons) DrawButton(button);
    if (dlg_.hasEdit) DrawEdit();
    SDL_RenderPresent(renderer_);
    if (glContext_) SDL_GL_MakeCurrent(glWindow_, glContext_);
  }

  void DrawButton(const DialogButton& button) {
    int x = PxX(button.x), y = PxY(button.y), w = PxX(button.width), h = PxY(button.height);
    if (button.id == dlg_.defaultButton) {
      Fill(x - 1, y - 1, w + 2, h + 2, 0, 0, 0);
    }
    Fill(x, y, w, h, 212, 208, 200);
    Bevel(x, y, w, h, true);
    int textWidth = glyphs_->Width(button.text);
    SDL_Rect clip = {x, y, w, h};
    Text(x + (w - textWidth) / 2, y + (h - textPixels_) / 2 - 1, button.text, clip);
  }

  // A single-line edit box: the text scrolls horizontally to keep the caret in view.
  void DrawEdit() {
    int x = PxX(dlg_.editX), y = PxY(dlg_.editY), w = PxX(dlg_.editWidth), h = PxY(dlg_.editHeight);
    Fill(x, y, w, h, 255, 255, 255);
    Bevel(x, y, w, h, false);
    int inner = w - 6;
    int caretX = glyphs_->Width(edit_.substr(0, caret_));
    if (caretX - scroll_ > inner) scroll_ = caretX - inner;
    if (caretX < scroll_) scroll_ = caretX;
    SDL_Rect clip = {x + 2, y + 2, w - 4, h - 4};
    Text(x + 3 - scroll_, y + (h - textPixels_) / 2 - 1, edit_, clip);
    Fill(x + 3 + caretX - scroll_, y + 3, 1, h - 6, 0, 0, 0);
  }

  DialogTemplate dlg_;
  const float scale_;
  const int textPixels_;
  FontFace font_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<GlyphImages> glyphs_;
  WindowId id_ = 0;
  std::string edit_;
  std::string accepted_;
  size_t caret_ = 0;
  int scroll_ = 0;
  SDL_Window* glWindow_ = nullptr;
  SDL_GLContext glContext_ = nullptr;
};

}  // namespace

DialogResult ShowDialogWindow(const DialogTemplate& dlg) {
  // Making and dropping a 2-D window can leave the game's GL context no longer current; the game
  // keeps drawing behind the dialog, so it gets its context back whenever a dialog ends or ticks.
  SDL_Window* glWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext glContext = SDL_GL_GetCurrentContext();
  DialogResult result;
  {
    DialogWindow window(dlg);
    window.SetGlContext(glWindow, glContext);
    result = window.Run();
  }
  if (glContext) SDL_GL_MakeCurrent(glWindow, glContext);
  return result;
}

std::string TypedSoFar() { return Typing().empty() ? std::string() : Typing().back()->Typed(); }

}  // namespace plat
