// Small operating-system services the game uses: time, sleeping, the working folder, the cursor.
// Time and sleeping go through the message loop's event source, so tests can run on a virtual
// clock; the working folder is the system's own (posix/ and win32/ module_folder.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// Milliseconds since start-up, wrapping at 2^32 like the Windows tick count.
uint32_t GetTickCount();
void Sleep(uint32_t ms);
std::string GetCurrentFolder();
// Counted like Windows' ShowCursor: the cursor shows while the count is 0 or more.
int ShowCursor(bool show);

}  // namespace plat
