#include "platform/exit_hook.h"

#include <atomic>
#include <utility>

namespace plat {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

std::function<void()> SetExitHook(std::function<void()> hook) {
  return std::exchange(Hook(), std::move(hook));
}

void RunExitHook() {
  // A second loss met while the hook runs (or on another thread) must not run it again.
  static std::atomic<bool> ran{false};
  if (ran.exchange(true) || !Hook()) return;
  Hook()();
}

void RunExitHookAndKeep() {
  if (Hook()) Hook()();
}

}  // namespace plat
