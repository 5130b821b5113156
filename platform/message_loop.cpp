// The message loop: windows, timers, modal loops. Nothing here touches SDL: input and time come
// from the installed EventSource.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/event_source.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/window_registry.h"

namespace plat {
namespace {

struct Timer {
  WindowId window;
  int id;
  uint64_t periodMicros;
  uint64_t dueMicros;
};

struct LoopState {
  std::map<WindowId, MessageHandler*> windows;
  std::vector<Timer> timers;
  std::vector<WindowId> modalStack;
  std::map<WindowId, int> endedWith;  // windows whose modal loop was asked to end
  WindowId nextId = 1;
  WindowId mainWindow = 0;
  uint32_t mainWindowTicks = 0;
  bool quitting = false;
  std::unique_ptr<EventSource> source;
};

LoopState& State() {
  static LoopState state;
  return state;
}

// The earliest due timer, or nullptr when there is none.
Timer* NextTimer() {
  auto& timers = State().timers;
  auto it = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
    return a.dueMicros < b.dueMicros;
  });
  return it == timers.end() ? nullptr : &*it;
}

// Input goes to the innermost modal window; closing requests only to the window they name, and
// only while no modal window sits above it.
void Route(Message& msg) {
  auto& modal = State().modalStack;
  if (modal.empty()) return;
  if (msg.kind == MsgKind::Paint || msg.kind == MsgKind::Size) {
    if (msg.window == 0) msg.window = modal.back();
    return;
  }
  if (msg.kind == MsgKind::Close && msg.window != 0 && msg.window != modal.back()) {
    msg.window = 0;
    return;
  }
  msg.window = modal.back();
}

bool Ended(WindowId window) { return State().endedWith.count(window) != 0; }

// Ends `window`'s loop on a quit request: the main window closes the way its close request makes
// it, so its owner cleans up as after any close; any other window ends as if never shown.
void Unwind(WindowId window) {
  if (window == State().mainWindow) {
    Message close;
    close.kind = MsgKind::Close;
    close.window = window;
    Dispatch(close);
  }
  if (!Ended(window)) State().endedWith[window] = -1;
}

void Deliver(Message& msg) {
  if (msg.kind == MsgKind::Quit) {
    State().quitting = true;
    return;
  }
  Route(msg);
  if (msg.window != 0) Dispatch(msg);
}

}  // namespace

// A new source starts a new run: a quit request of the old one is over.
std::unique_ptr<EventSource> SetEventSource(std::unique_ptr<EventSource> source) {
  State().quitting = false;
  std::swap(State().source, source);
  return source;
}

EventSource& CurrentEventSource() { return *State().source; }

bool HasEventSource() { return State().source != nullptr; }

WindowId RegisterWindow(MessageHandler* handler) {
  WindowId id = State().nextId++;
  State().windows[id] = handler;
  return id;
}

void UnregisterWindow(WindowId window) {
  auto& s = State();
  s.windows.erase(window);
  s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                [window](const Timer& t) { return t.window == window; }),
                 s.timers.end());
  if (std::find(s.modalStack.begin(), s.modalStack.end(), window) != s.modalStack.end() &&
      !Ended(window)) {
    s.endedWith[window] = -1;
  }
  if (s.mainWindow == window) s.mainWindow = 0;
}

void SetMainWindow(WindowId window) { State().mainWindow = window; }

bool DialogHasKeys() {
  const auto& modal = State().modalStack;
  return !modal.empty() && modal.back() != State().mainWindow;
}
WindowId MainWindow() { return State().mainWindow; }
uint32_t MainWindowTicks() { return State().mainWindowTicks; }

int SetTimer(WindowId window, int id, uint32_t periodMs) {
  KillTimer(window, id);
  uint64_t period = uint64_t(std::max<uint32_t>(periodMs, 1)) * 1000;
  uint64_t now = HasEventSource() ? CurrentEventSource().NowMicros() : 0;
  State().timers.push_back({window, id, period, now + period});
  return id;
}

void KillTimer(WindowId window, int id) {
  auto& timers = State().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.window == window && t.id == id; }),
               timers.end());
}

void Dispatch(const Message& msg) {
  auto& windows = State().windows;
  auto it = windows.find(msg.window);
  if (it != windows.end()) it->second->HandleMessage(msg);
}

int RunModalLoop(WindowId window) {
  auto& s = State();
  if (!s.source || s.windows.count(window) == 0) return -1;
  s.endedWith.erase(window);
  s.modalStack.push_back(window);
  for (;;) {
    if (s.quitting && !Ended(window)) Unwind(window);
    if (Ended(window)) break;
    EventSource& source = *s.source;
    uint64_t now = source.NowMicros();
    Message msg;
    // Input first, as a timer message is only made when nothing else is waiting.
    if (source.WaitMessage(msg, now)) {
      Deliver(msg);
      continue;
    }
    Timer* timer = NextTimer();
    if (timer && timer->dueMicros <= now) {
      // One message however many periods passed: the missed ones are not made up.
      while (timer->dueMicros <= now) timer->dueMicros += timer->periodMicros;
      Message tick;
      tick.kind = MsgKind::Timer;
      tick.window = timer->window;
      tick.timerId = timer->id;
      if (tick.window == s.mainWindow) ++s.mainWindowTicks;
      Dispatch(tick);
      continue;
    }
    uint64_t deadline = timer ? timer->dueMicros : now + 100000;
    if (source.WaitMessage(msg, deadline)) Deliver(msg);
  }
  s.modalStack.erase(std::find(s.modalStack.begin(), s.modalStack.end(), window));
  int result = s.endedWith[window];
  s.endedWith.erase(window);
  return result;
}

void EndModal(WindowId window, int result) { State().endedWith[window] = result; }

uint32_t GetTickCount() {
  if (!HasEventSource()) return 0;
  return static_cast<uint32_t>(CurrentEventSource().NowMicros() / 1000);
}

void Sleep(uint32_t ms) {
  if (HasEventSource()) CurrentEventSource().Sleep(ms);
}

}  // namespace plat
