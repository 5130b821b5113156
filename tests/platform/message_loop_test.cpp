#include <gtest/gtest.h>

#include <vector>

#include "platform/event_source.h"

#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::Events;

struct Recorder : plat::MessageHandler {
  std::vector<std::pair<plat::MsgKind, uint32_t>> seen;  // kind and the tick count
  plat::WindowId id = 0;
  int endAfterTimers = 0;
  bool stallOnce = false;
  void HandleMessage(const plat::Message& msg) override {
    seen.push_back({msg.kind, plat::GetTickCount()});
    if (msg.kind == plat::MsgKind::Timer && stallOnce) {
      stallOnce = false;
      plat::Sleep(130);  // the thread is busy for more than three periods
    }
    if (msg.kind == plat::MsgKind::Timer && --endAfterTimers == 0) plat::EndModal(id, 7);
  }
  std::vector<uint32_t> TimerTimes() const {
    std::vector<uint32_t> times;
    for (auto& s : seen) {
      if (s.first == plat::MsgKind::Timer) times.push_back(s.second);
    }
    return times;
  }
};

TEST(MessageLoop, TimersKeepTheirPeriodAndDoNotMakeUpMissedOnes) {
  ASSERT_TRUE(testing_support::StartPlatform());
  Recorder window;
  window.id = plat::RegisterWindow(&window);
  window.endAfterTimers = 5;
  window.stallOnce = true;
  uint32_t start = plat::GetTickCount();
  plat::SetTimer(window.id, 3, 40);
  EXPECT_EQ(plat::RunModalLoop(window.id), 7);
  std::vector<uint32_t> times = window.TimerTimes();
  ASSERT_EQ(times.size(), 5u);
  // 40 ms, then the 130 ms stall: one late message at 170 and none for the missed periods,
  // then back on the original 40 ms grid.
  EXPECT_EQ(times[0] - start, 40u);
  EXPECT_EQ(times[1] - start, 170u);
  EXPECT_EQ(times[2] - start, 200u);
  EXPECT_EQ(times[3] - start, 240u);
  plat::UnregisterWindow(window.id);
}

TEST(MessageLoop, KeysGoToTheInnermostModalWindowWhileTimersReachTheirOwners) {
  ASSERT_TRUE(testing_support::StartPlatform());
  Recorder outer, inner;
  outer.id = plat::RegisterWindow(&outer);
  inner.id = plat::RegisterWindow(&inner);
  plat::SetTimer(outer.id, 1, 40);
  plat::Message key;
  key.kind = plat::MsgKind::KeyDown;
  key.key = 'A';
  Events().Queue(key, 100);
  inner.endAfterTimers = -1;
  // The inner loop ends on Escape from the exhausted script; give it a handler that ends on keys.
  struct EndOnEscape : plat::MessageHandler {
    Recorder* r;
    void HandleMessage(const plat::Message& msg) override {
      r->HandleMessage(msg);
      if (msg.kind == plat::MsgKind::KeyDown && msg.key == plat::VK_ESCAPE) plat::EndModal(r->id, 1);
    }
  } modal;
  modal.r = &inner;
  plat::UnregisterWindow(inner.id);
  inner.id = plat::RegisterWindow(&modal);
  EXPECT_EQ(plat::RunModalLoop(inner.id), 1);
  EXPECT_GE(outer.TimerTimes().size(), 2u);  // ticks ran nested
  ASSERT_FALSE(inner.seen.empty());
  EXPECT_EQ(inner.seen.front().first, plat::MsgKind::KeyDown);
  for (auto& s : outer.seen) EXPECT_EQ(s.first, plat::MsgKind::Timer);
  plat::UnregisterWindow(outer.id);
  plat::UnregisterWindow(inner.id);
}

// The game's ticks are its main window's timer messages, dispatched from a dialog's loop too;
// another window's timer adds none.
TEST(MessageLoop, CountsTheMainWindowsTimerMessagesAsTicks) {
  ASSERT_TRUE(testing_support::StartPlatform());
  Recorder main, music, dialog;
  main.id = plat::RegisterWindow(&main);
  music.id = plat::RegisterWindow(&music);
  dialog.id = plat::RegisterWindow(&dialog);
  plat::SetMainWindow(main.id);
  plat::SetTimer(main.id, 1, 40);
  plat::SetTimer(music.id, 1, 30);
  plat::SetTimer(dialog.id, 1, 200);
  dialog.endAfterTimers = 1;
  const uint32_t before = plat::MainWindowTicks();
  EXPECT_EQ(plat::RunModalLoop(dialog.id), 7);
  EXPECT_EQ(main.TimerTimes().size(), 5u);
  EXPECT_GE(music.TimerTimes().size(), 6u);
  EXPECT_EQ(plat::MainWindowTicks() - before, 5u);
  for (Recorder* window : {&main, &music, &dialog}) plat::UnregisterWindow(window->id);
  plat::SetMainWindow(0);
}

// The main window opens a nested loop on its first tick and, once that has returned, tries one
// more, as the game would show its next box.
struct Nesting : plat::MessageHandler {
  plat::WindowId id = 0;
  plat::WindowId nested = 0;
  int nestedResult = 0, laterResult = 0, closes = 0;
  void HandleMessage(const plat::Message& msg) override {
    if (msg.kind == plat::MsgKind::Close) {
      ++closes;
      plat::EndModal(id, 2);
    }
    if (msg.kind != plat::MsgKind::Timer || !nested) return;
    const plat::WindowId window = nested;
    nested = 0;
    nestedResult = plat::RunModalLoop(window);
    laterResult = plat::RunModalLoop(window);
  }
};

// SIGTERM and SIGINT arrive as a quit request, which ends every loop from the innermost out: the
// main window through its own close request, the others with -1, and later ones at once.
TEST(MessageLoop, AQuitRequestUnwindsEveryModalLoop) {
  ASSERT_TRUE(testing_support::StartPlatform());
  Nesting main;
  Recorder dialog;
  main.id = plat::RegisterWindow(&main);
  dialog.id = plat::RegisterWindow(&dialog);
  main.nested = dialog.id;
  plat::SetMainWindow(main.id);
  plat::SetTimer(main.id, 1, 40);
  plat::Message quit;
  quit.kind = plat::MsgKind::Quit;
  Events().Queue(quit, 100);
  EXPECT_EQ(plat::RunModalLoop(main.id), 2);
  EXPECT_EQ(main.nestedResult, -1);
  EXPECT_EQ(main.laterResult, -1);
  EXPECT_EQ(main.closes, 1);
  EXPECT_TRUE(dialog.seen.empty()) << "the quit request reached a window as a message";
  plat::UnregisterWindow(main.id);
  plat::UnregisterWindow(dialog.id);
  plat::SetMainWindow(0);
  // The request belongs to this run: a source installed anew starts the next one.
  plat::SetEventSource(plat::SetEventSource(nullptr));
}

}  // namespace
