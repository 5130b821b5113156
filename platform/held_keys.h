// Keys held by several input sources at once: the keyboard and every control of every pad. A key
// is down while any source holds it and goes up only when the last one lets go, so that a pad
// resting in one hand cannot release what the keyboard still holds (or the other way round).
#pragma once

#include <vector>

namespace plat {

constexpr int kKeyboardSource = 0;

// `source` pressed `key`; true when another source already held it.
bool PressKey(int source, int key);
// `source` let go of `key`; true when no source holds it any more, so the key-up goes out.
bool ReleaseKey(int source, int key);
// The keys some source holds, in ascending order.
std::vector<int> HeldKeys();

}  // namespace plat
