#include "platform/gamepad.h"

#include <deque>
#include <map>
#include <vector>

#include "platform/held_keys.h"
#include "platform/keys.h"
#include "platform/regular_file.h"
#include "platform/window_registry.h"

namespace plat {
namespace {

enum Control { kDpadUp, kDpadDown, kDpadLeft, kDpadRight,
               kStickUp, kStickDown, kStickLeft, kStickRight,
               kButtonA, kButtonB, kStart, kControlCount };

// The stick presses a direction past half way and lets go below a quarter: a stick resting off
// centre presses nothing, and one held near the edge does not chatter.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 8192;

// A mapping database with every system's pads is well under this; the cap keeps a huge file from
// stalling the start or taking its size in memory.
constexpr size_t kMaxMappingBytes = 1 << 20;

struct Pad {
  SDL_GameController* controller = nullptr;
  bool pressed[kControlCount] = {};
  int heldKey[kControlCount] = {};  // the key each control holds down, 0 when none
};

struct PadState {
  bool started = false;
  std::map<SDL_JoystickID, Pad> pads;
  std::deque<Message> queue;
};

PadState& State() {
  static PadState state;
  return state;
}

int KeyFor(Control control) {
  if (DialogHasKeys()) return control == kButtonA ? VK_RETURN : 0;
  static const int keys[kControlCount] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT,
                                          VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT,
                                          VK_CONTROL, VK_SHIFT, VK_SPACE};
  return keys[control];
}

// Each control of each pad is a source of its own: the D-pad and the stick pressing the same
// arrow hold it until both let go.
int SourceOf(SDL_JoystickID pad, Control control) { return (pad + 1) * kControlCount + control; }

void Queue(MsgKind kind, int key, bool repeat) {
  Message msg;
  msg.kind = kind;
  msg.key = key;
  msg.repeat = repeat;
  State().queue.push_back(msg);
}

void SetControl(SDL_JoystickID id, Pad& pad, Control control, bool down) {
  if (pad.pressed[control] == down) return;
  pad.pressed[control] = down;
  int& held = pad.heldKey[control];
  if (down) {
    held = KeyFor(control);
    if (held != 0) Queue(MsgKind::KeyDown, held, PressKey(SourceOf(id, control), held));
  } else if (held != 0) {
    if (ReleaseKey(SourceOf(id, control), held)) Queue(MsgKind::KeyUp, held, false);
    held = 0;
  }
}

void MoveStick(SDL_JoystickID id, Pad& pad, Control negative, Control positive, int value) {
  for (auto [control, amount] : {std::pair{negative, -value}, std::pair{positive, value}}) {
    SetControl(id, pad, control, amount > (pad.pressed[control] ? kStickRelease : kStickPress));
  }
}

void PressButton(SDL_JoystickID id, Pad& pad, int button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: SetControl(id, pad, kDpadUp, down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: SetControl(id, pad, kDpadDown, down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: SetControl(id, pad, kDpadLeft, down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: SetControl(id, pad, kDpadRight, down); break;
    case SDL_CONTROLLER_BUTTON_A: SetControl(id, pad, kButtonA, down); break;
    case SDL_CONTROLLER_BUTTON_B: SetControl(id, pad, kButtonB, down); break;
    case SDL_CONTROLLER_BUTTON_START: SetControl(id, pad, kStart, down); break;
    default: break;
  }
}

// The mappings of `gamecontrollerdb.txt` in the working folder. Read here rather than by SDL, which
// would open a FIFO and wait for it and read a file of any size; anything but a regular file within
// the cap is ignored, leaving SDL's own mappings. SDL_GAMECONTROLLERCONFIG keeps precedence: SDL
// ranks a user's mapping above one added here.
void AddFolderMappings() {
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile("gamecontrollerdb.txt", kMaxMappingBytes, bytes) || bytes.empty()) return;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream) SDL_GameControllerAddMappingsFromRW(stream, 1);
}

void OpenPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Pads present at start-up may be announced twice; the second open only adds a reference.
  auto [it, added] = State().pads.try_emplace(id);
  if (!added) {
    SDL_GameControllerClose(controller);
    return;
  }
  it->second.controller = controller;
}

// A pad pulled out lets go of everything it held.
void ClosePad(SDL_JoystickID id) {
  auto it = State().pads.find(id);
  if (it == State().pads.end()) return;
  for (int control = 0; control < kControlCount; ++control) {
    SetControl(id, it->second, static_cast<Control>(control), false);
  }
  SDL_GameControllerClose(it->second.controller);
  State().pads.erase(it);
}

}  // namespace

void StartGamepads() {
  if (State().started) return;
  // SDL drops pad input while none of our windows has its keyboard focus, and without a window
  // manager the game's window may never get it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The joysticks first: the folder's mappings are in before the pads already plugged in are
  // announced as controllers.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
  AddFolderMappings();
  State().started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!State().started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void StopGamepads() {
  if (!State().started) return;
  while (!State().pads.empty()) ClosePad(State().pads.begin()->first);
  State().queue.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  State().started = false;
}

bool HandleGamepadEvent(const SDL_Event& event) {
  auto pad = [](SDL_JoystickID id) {
    auto it = State().pads.find(id);
    return it == State().pads.end() ? nullptr : &it->second;
  };
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = pad(event.cbutton.which)) {
        PressButton(event.cbutton.which, *p, event.cbutton.button,
                    event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = pad(event.caxis.which)) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
          MoveStick(event.caxis.which, *p, kStickLeft, kStickRight, event.caxis.value);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          MoveStick(event.caxis.which, *p, kStickUp, kStickDown, event.caxis.value);
        }
      }
      return true;
    default:
      return false;
  }
}

bool NextGamepadKey(Message& out) {
  if (State().queue.empty()) return false;
  out = State().queue.front();
  State().queue.pop_front();
  return true;
}

}  // namespace plat
