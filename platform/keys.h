// Windows virtual-key codes. The game's keyboard handling is written in them; the platform
// translates the desktop's key events into these codes.
#pragma once

namespace plat {

constexpr int VK_BACK = 0x08;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;    // left and right Shift
constexpr int VK_CONTROL = 0x11;  // left and right Ctrl
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;

}  // namespace plat
