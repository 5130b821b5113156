#include "platform/exit_hook.h"

#include <atomic>
#include <utility>

namespace plat {
namespace {

ExitHook& Hook() {
  static ExitHook hook;
  return hook;
}

}  // namespace

ExitHook SetExitHook(ExitHook hook) { return std::exchange(Hook(), std::move(hook)); }

void RunExitHook() {
  // A second loss met while the hook runs (or on another thread) must not run it again.
  static std::atomic<bool> ran{false};
  if (ran.exchange(true) || !Hook()) return;
  Hook()(true);
}

void RunExitHookAndKeep() {
  if (Hook()) Hook()(false);
}

}  // namespace plat
