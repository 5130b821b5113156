/*
 * Keeps each key's set of holding sources, erasing a key once its last holder lets go, so the
 * map's keys are the held keys.
 */
#include "platform/held_keys.h"

#include <map>
#include <set>

namespace plat {
namespace {

std::map<int, std::set<int>>& Holders() {
  static std::map<int, std::set<int>> holders;  // key -> the sources holding it
  return holders;
}

}  // namespace

bool PressKey(int source, int key) {
  std::set<int>& sources = Holders()[key];
  // A source pressing again what only it holds gets false: source 3 alone on key 38 is not held
  // elsewhere.
  bool heldElsewhere = !sources.empty() && !(sources.size() == 1 && sources.count(source));
  sources.insert(source);
  return heldElsewhere;
}

bool ReleaseKey(int source, int key) {
  auto it = Holders().find(key);
  if (it == Holders().end()) return true;
  it->second.erase(source);
  if (!it->second.empty()) return false;
  Holders().erase(it);
  return true;
}

std::vector<int> HeldKeys() {
  std::vector<int> keys;
  for (const auto& entry : Holders()) keys.push_back(entry.first);
  return keys;
}

}  // namespace plat
