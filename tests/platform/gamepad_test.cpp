// Pads played through SDL's virtual joysticks and read back through the desktop's event source:
// they must give the very key messages the keyboard gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/event_source.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/startup.h"
#include "tests/platform/virtual_input.h"

namespace {

using plat::MsgKind;

struct Key {
  MsgKind kind;
  int key;
  bool operator==(const Key& other) const { return kind == other.kind && key == other.key; }
};

std::ostream& operator<<(std::ostream& out, const Key& k) {
  return out << (k.kind == MsgKind::KeyDown ? "down " : k.kind == MsgKind::KeyUp ? "up " : "other ")
             << k.key;
}

Key Down(int key) { return {MsgKind::KeyDown, key}; }
Key Up(int key) { return {MsgKind::KeyUp, key}; }

// The key messages that arrive until the source has been quiet for a moment.
std::vector<Key> Keys() {
  std::vector<Key> keys;
  plat::EventSource& source = plat::CurrentEventSource();
  plat::Message msg;
  while (source.WaitMessage(msg, source.NowMicros() + 50000)) {
    if (msg.kind == MsgKind::KeyDown || msg.kind == MsgKind::KeyUp) keys.push_back({msg.kind, msg.key});
  }
  return keys;
}

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Up for the whole process, as in the game.
    std::string error;
    ASSERT_TRUE(plat::Startup(error)) << error;
    Keys();  // whatever start-up or the last test left
  }
};

TEST_F(Gamepad, EachControlPressesItsKey) {
  struct Case {
    std::string name;
    std::function<void(VirtualPad&, bool)> move;
    int key;  // 0: the control presses nothing
  };
  auto button = [](SDL_GameControllerButton b) {
    return [b](VirtualPad& pad, bool down) { pad.Button(b, down); };
  };
  auto stick = [](SDL_GameControllerAxis axis, int value) {
    return [axis, value](VirtualPad& pad, bool down) { pad.Axis(axis, down ? value : 0); };
  };
  const std::vector<Case> cases = {
      {"D-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), plat::VK_UP},
      {"D-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), plat::VK_DOWN},
      {"D-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), plat::VK_LEFT},
      {"D-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), plat::VK_RIGHT},
      {"stick up", stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), plat::VK_UP},
      {"stick down", stick(SDL_CONTROLLER_AXIS_LEFTY, 32767), plat::VK_DOWN},
      {"stick left", stick(SDL_CONTROLLER_AXIS_LEFTX, -32768), plat::VK_LEFT},
      {"stick right", stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), plat::VK_RIGHT},
      {"A", button(SDL_CONTROLLER_BUTTON_A), plat::VK_CONTROL},
      {"B", button(SDL_CONTROLLER_BUTTON_B), plat::VK_SHIFT},
      {"Start", button(SDL_CONTROLLER_BUTTON_START), plat::VK_SPACE},
      // Nothing on the pad leaves the game.
      {"Back", button(SDL_CONTROLLER_BUTTON_BACK), 0},
      {"Guide", button(SDL_CONTROLLER_BUTTON_GUIDE), 0},
      {"X", button(SDL_CONTROLLER_BUTTON_X), 0},
      {"right stick", stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), 0},
  };
  VirtualPad pad;
  Keys();
  for (const Case& c : cases) {
    c.move(pad, true);
    std::vector<Key> pressed = Keys();
    c.move(pad, false);
    std::vector<Key> released = Keys();
    if (c.key == 0) {
      EXPECT_TRUE(pressed.empty() && released.empty()) << c.name;
    } else {
      EXPECT_EQ(pressed, std::vector<Key>{Down(c.key)}) << c.name;
      EXPECT_EQ(released, std::vector<Key>{Up(c.key)}) << c.name;
    }
  }
}

TEST_F(Gamepad, StickHasADeadZoneAndHysteresis) {
  VirtualPad pad;
  Keys();
  // value of the left stick's x axis -> the keys it makes
  const std::vector<std::pair<int, std::vector<Key>>> steps = {
      {6000, {}},                        // resting off centre: nothing
      {-7000, {}},
      {20000, {Down(plat::VK_RIGHT)}},
      {12000, {}},                       // eased back, still held
      {17000, {}},                       // no second press
      {9000, {}},
      {6000, {Up(plat::VK_RIGHT)}},
      {12000, {}},                       // below the press point again
      {-32768, {Down(plat::VK_LEFT)}},
      {32767, {Up(plat::VK_LEFT), Down(plat::VK_RIGHT)}},  // flicked across in one step
      {0, {Up(plat::VK_RIGHT)}},
  };
  for (const auto& [value, keys] : steps) {
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, value);
    EXPECT_EQ(Keys(), keys) << "stick at " << value;
  }
}

TEST_F(Gamepad, PadsComeAndGoWhileTheGameRuns) {
  auto first = std::make_unique<VirtualPad>();
  Keys();
  first->Button(SDL_CONTROLLER_BUTTON_A, true);
  first->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  std::vector<Key> held = Keys();
  EXPECT_EQ(held.size(), 2u);
  // Pulled out while held: everything it held goes up.
  first.reset();
  std::vector<Key> released = Keys();
  EXPECT_EQ(released.size(), 2u);
  for (Key k : {Up(plat::VK_CONTROL), Up(plat::VK_UP)}) {
    EXPECT_NE(std::find(released.begin(), released.end(), k), released.end()) << k;
  }
  VirtualPad second;
  Keys();
  second.Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_SPACE)});
  second.Button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(Keys(), std::vector<Key>{Up(plat::VK_SPACE)});
}

TEST_F(Gamepad, AKeyStaysDownWhileAnySourceHoldsIt) {
  VirtualPad one, two;
  Keys();
  one.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_UP)});
  one.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // the same pad's stick
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_UP)});
  two.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_UP)});
  PushKey(SDLK_UP, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_UP)});

  one.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_EQ(Keys(), std::vector<Key>{});
  PushKey(SDLK_UP, false);
  EXPECT_EQ(Keys(), std::vector<Key>{});
  one.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(Keys(), std::vector<Key>{});
  two.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_EQ(Keys(), std::vector<Key>{Up(plat::VK_UP)});

  // The other way round: the keyboard lets go last.
  two.Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_SHIFT)});
  PushKey(SDLK_LSHIFT, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_SHIFT)});
  two.Button(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_EQ(Keys(), std::vector<Key>{});
  PushKey(SDLK_LSHIFT, false);
  EXPECT_EQ(Keys(), std::vector<Key>{Up(plat::VK_SHIFT)});
}

// A dialog over the main window: A is its Enter, the rest of the pad is silent.
TEST_F(Gamepad, InADialogAPressesTheDefaultButton) {
  struct Main : plat::MessageHandler {
    std::vector<Key> keys;
    void HandleMessage(const plat::Message& msg) override {
      if (msg.kind == MsgKind::KeyDown || msg.kind == MsgKind::KeyUp) keys.push_back({msg.kind, msg.key});
    }
  } main;
  const plat::WindowId mainId = plat::RegisterWindow(&main);
  plat::SetMainWindow(mainId);
  VirtualPad pad;
  Keys();
  struct Ticker : plat::MessageHandler {
    VirtualPad* pad;
    int ticks = 0;
    void HandleMessage(const plat::Message& msg) override {
      if (msg.kind != MsgKind::Timer) return;
      ++ticks;
      if (ticks == 3) pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
      if (ticks == 4) pad->Button(SDL_CONTROLLER_BUTTON_START, true);
      if (ticks == 5) pad->Button(SDL_CONTROLLER_BUTTON_A, true);
      if (ticks == 40) PushKey(SDLK_ESCAPE, true);  // the pad failed: leave by the cancel button
    }
  } ticker;
  ticker.pad = &pad;
  const plat::WindowId tickerId = plat::RegisterWindow(&ticker);
  plat::SetTimer(tickerId, 1, 40);

  plat::DialogTemplate dlg;
  dlg.caption = "Pad";
  dlg.width = 120;
  dlg.height = 50;
  dlg.buttons = {{1, 10, 25, 40, 14, "OK"}, {2, 60, 25, 40, 14, "Cancel"}};
  dlg.defaultButton = 1;
  dlg.cancelId = 2;
  EXPECT_EQ(plat::RunDialog(dlg).command, 1);
  // Back in the game the pad plays again; A lets go as the Enter it pressed.
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Keys(), std::vector<Key>{Up(plat::VK_RETURN)});
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Keys(), std::vector<Key>{Down(plat::VK_CONTROL)});
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Keys(), std::vector<Key>{Up(plat::VK_CONTROL)});
  EXPECT_TRUE(main.keys.empty());  // the dialog took every key while it was up
  plat::UnregisterWindow(tickerId);
  plat::UnregisterWindow(mainId);
}

}  // namespace
