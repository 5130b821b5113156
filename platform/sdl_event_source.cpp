// Desktop input and the real clock, from SDL.
#include <SDL.h>

#include <map>

#include "platform/cp1252.h"
#include "platform/desktop_wait.h"
#include "platform/display_loss.h"
#include "platform/event_source.h"
#include "platform/full_screen.h"
#include "platform/gamepad.h"
#include "platform/held_keys.h"
#include "platform/keys.h"
#include "platform/quit_signal.h"
#include "platform/sdl_event_source.h"
#include "platform/window_registry.h"

namespace plat {
namespace {

// Maps each SDL window id to the WindowId its messages go to; a later association for the same id
// replaces the earlier one.
std::map<uint32_t, WindowId>& SdlWindows() {
  static std::map<uint32_t, WindowId> windows;
  return windows;
}

// Windows virtual-key codes: left and right modifiers share one code, letters become their
// upper-case character (SDLK_c gives 'C'), digits their character. Any other key gives 0, which
// Translate drops.
int VirtualKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_F1: return VK_F1;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  return 0;
}

class SdlEventSource final : public EventSource {
 public:
  SdlEventSource() : frequency_(SDL_GetPerformanceFrequency()), start_(SDL_GetPerformanceCounter()) {}

  uint64_t NowMicros() override {
    uint64_t ticks = SDL_GetPerformanceCounter() - start_;
    // Whole seconds and the remainder are scaled apart so that ticks * 1000000 cannot overflow.
    // With a frequency of 1000000000 and 2500000000 ticks: 2 * 1000000 + 500000000 * 1000000 /
    // 1000000000 = 2500000 µs.
    return ticks / frequency_ * 1000000 + ticks % frequency_ * 1000000 / frequency_;
  }

  // Between events the wait is the platform's own (desktop_wait.h), not SDL's.
  bool WaitMessage(Message& out, uint64_t deadlineMicros) override {
    // A quit signal goes first, then queued pad keys, then SDL events. An event that translates to
    // nothing is skipped and the loop polls again. The deadline is checked only when nothing is
    // pending, so false means the deadline passed with nothing pending.
    for (;;) {
      if (QuitSignalled()) {
        out = Message();
        out.kind = MsgKind::Quit;
        return true;
      }
      if (NextGamepadKey(out)) return true;
      SDL_Event event;
      if (SDL_PollEvent(&event)) {
        if (Translate(event, out)) return true;
        continue;
      }
      uint64_t now = NowMicros();
      if (now >= deadlineMicros) return false;
      // The wait may end early; the loop then checks everything again.
      WaitForInput(deadlineMicros - now);
    }
  }

  void Sleep(uint32_t ms) override { SleepThrough(ms); }

  void DropPendingText() override {
    // Pumping first brings text the system already holds into SDL's queue, so the flush drops it
    // too.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_TEXTEDITING, SDL_TEXTINPUT);
  }

 private:
  // Sleeps until the desktop has input for us or `micros` have passed.
  static void WaitForInput(uint64_t micros) {
    SDL_Window* window = nullptr;
    // The first associated window that still exists; null when none does.
    for (const auto& entry : SdlWindows()) {
      window = SDL_GetWindowFromID(entry.first);
      if (window) break;
    }
    WaitForDesktopInput(window, micros);
  }

  static bool Translate(const SDL_Event& event, Message& out) {
    // Cleared first so that no field of an earlier message is carried over.
    out = Message();
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_KeyboardEvent& key = event.key;
        // Alt+F4 becomes a close request for its window before any key mapping.
        if (event.type == SDL_KEYDOWN && key.keysym.sym == SDLK_F4 && (key.keysym.mod & KMOD_ALT)) {
          out.kind = MsgKind::Close;
          out.window = WindowForSdlWindow(key.windowID);
          return true;
        }
        // Alt+Enter is swallowed only when the mode really changed; otherwise it goes on as an
        // ordinary Return key.
        if (event.type == SDL_KEYDOWN && key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) &&
            !key.repeat && ToggleWindowMode(key.windowID)) {
          return false;
        }
        out.key = VirtualKeyOf(key.keysym.sym);
        if (out.key == 0) return false;
        out.kind = event.type == SDL_KEYDOWN ? MsgKind::KeyDown : MsgKind::KeyUp;
        out.repeat = key.repeat != 0;
        // Key and text messages carry no window, since they go to the innermost modal window.
        if (out.kind == MsgKind::KeyDown) PressKey(kKeyboardSource, out.key);
        // A key the pad still holds stays down.
        return out.kind == MsgKind::KeyDown || ReleaseKey(kKeyboardSource, out.key);
      }
      case SDL_TEXTINPUT:
        out.kind = MsgKind::Text;
        out.text = Utf8ToCp1252(event.text.text);
        // Text with nothing left after conversion makes no message.
        return !out.text.empty();
      case SDL_MOUSEBUTTONDOWN:
        // Only the left button counts, and only over a known window.
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        out.kind = MsgKind::Click;
        out.window = WindowForSdlWindow(event.button.windowID);
        out.x = event.button.x;
        out.y = event.button.y;
        return out.window != 0;
      case SDL_QUIT:
        // The desktop's quit becomes a close request to the main window, which may still refuse
        // it.
        out.kind = MsgKind::Close;
        out.window = MainWindow();
        return out.window != 0;
      case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window, out);
      case SDL_SYSWMEVENT:
        // A window the desktop destroyed is closed, as its close box would close it. The main
        // window gone, the program is over whatever dialog is open: that ends too, as it would
        // for a quit request, instead of waiting for a close that could never follow.
        for (const auto& entry : SdlWindows()) {
          SDL_Window* window = SDL_GetWindowFromID(entry.first);
          if (!DestroyedByDesktop(*event.syswm.msg, window)) continue;
          WindowGone(window);
          out.kind = entry.second == MainWindow() ? MsgKind::Quit : MsgKind::Close;
          out.window = entry.second;
          return true;
        }
        // Reached only when none of the windows was destroyed.
        if (WindowManagerChanged(*event.syswm.msg)) {
          for (const auto& entry : SdlWindows()) FollowWindowManager(entry.first);
        }
        return false;
      default:
        // Any other event may be a pad event; its first queued key, if any, is the message.
        return HandleGamepadEvent(event) && NextGamepadKey(out);
    }
  }

  static bool TranslateWindowEvent(const SDL_WindowEvent& event, Message& out) {
    out.window = WindowForSdlWindow(event.windowID);
    // Events of windows not associated here are dropped.
    if (out.window == 0) return false;
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        out.kind = MsgKind::Close;
        return true;
      case SDL_WINDOWEVENT_EXPOSED:
        out.kind = MsgKind::Paint;
        return true;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.kind = MsgKind::Size;
        out.width = event.data1;
        out.height = event.data2;
        return true;
      case SDL_WINDOWEVENT_MINIMIZED:
        // Width and height stay 0: a minimized window reports a 0 x 0 client area.
        out.kind = MsgKind::Size;
        return true;
      case SDL_WINDOWEVENT_RESTORED: {
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        if (!window) return false;
        out.kind = MsgKind::Size;
        // The size is read back, as the restore event carries none.
        SDL_GetWindowSize(window, &out.width, &out.height);
        return true;
      }
      default:
        return false;
    }
  }

  uint64_t frequency_;
  // The counter at construction, so the clock starts near zero.
  uint64_t start_;
};

}  // namespace

void AssociateSdlWindow(uint32_t sdlWindowId, WindowId window) { SdlWindows()[sdlWindowId] = window; }
void ForgetSdlWindow(uint32_t sdlWindowId) { SdlWindows().erase(sdlWindowId); }

WindowId WindowForSdlWindow(uint32_t sdlWindowId) {
  auto it = SdlWindows().find(sdlWindowId);
  return it == SdlWindows().end() ? 0 : it->second;
}

// Raises and focuses every shown SDL window associated with `window`; hidden or vanished ones are
// skipped.
void ActivateWindow(WindowId window) {
  for (const auto& entry : SdlWindows()) {
    if (entry.second != window) continue;
    SDL_Window* sdlWindow = SDL_GetWindowFromID(entry.first);
    if (!sdlWindow || !(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN)) continue;
    SDL_RaiseWindow(sdlWindow);
    SDL_SetWindowInputFocus(sdlWindow);
  }
}

std::unique_ptr<EventSource> MakeSdlEventSource() { return std::make_unique<SdlEventSource>(); }

}  // namespace plat
