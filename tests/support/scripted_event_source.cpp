/*
 * Hands out queued messages in time order against a virtual clock. WaitMessage gives the front
 * message once the deadline reaches its time, and moves the clock to that time. Once the script is
 * empty, each wait is answered with a key-down that alternates between Escape and Enter. Queue
 * stamps each message relative to the last queued one, so a script is built up by successive
 * calls.
 */
#include "tests/support/scripted_event_source.h"

#include <algorithm>

#include "platform/keys.h"

namespace testing_support {

bool ScriptedEventSource::WaitMessage(plat::Message& out, uint64_t deadlineMicros) {
  if (script_.empty()) {
    // Closing keys come only once the caller would otherwise wait, and take that wait's time.
    if (deadlineMicros <= now_) return false;
    now_ = deadlineMicros;
    out = plat::Message();
    out.kind = plat::MsgKind::KeyDown;
    out.key = nextCloseIsEnter_ ? plat::VK_RETURN : plat::VK_ESCAPE;
    nextCloseIsEnter_ = !nextCloseIsEnter_;
    return true;
  }
  if (script_.front().at > deadlineMicros) {
    // The clock never runs backwards: a deadline earlier than now leaves it as it is.
    now_ = std::max(now_, deadlineMicros);
    return false;
  }
  // A message queued for a time already past goes out at once, and the clock stays where it is.
  now_ = std::max(now_, script_.front().at);
  out = script_.front().msg;
  script_.pop_front();
  return true;
}

void ScriptedEventSource::DropPendingText() {
  script_.erase(std::remove_if(script_.begin(), script_.end(),
                               [this](const Entry& entry) {
                                 return entry.at < now_ && entry.msg.kind == plat::MsgKind::Text;
                               }),
                script_.end());
}

void ScriptedEventSource::Queue(const plat::Message& msg, uint32_t delayMs) {
  // Example: now is 1,000,000 and the last entry is at 1,200,000, so Queue with 50 ms stamps the
  // new entry at 1,250,000.
  uint64_t base = script_.empty() ? now_ : std::max(now_, script_.back().at);
  script_.push_back({base + uint64_t(delayMs) * 1000, msg});
}

void ScriptedEventSource::QueueKey(int key, uint32_t delayMs) {
  plat::Message msg;
  msg.kind = plat::MsgKind::KeyDown;
  msg.key = key;
  Queue(msg, delayMs);
  msg.kind = plat::MsgKind::KeyUp;
  Queue(msg, 0);
}

void ScriptedEventSource::QueueText(const std::string& cp1252, uint32_t delayMs) {
  plat::Message msg;
  msg.kind = plat::MsgKind::Text;
  msg.text = cp1252;
  Queue(msg, delayMs);
}

}  // namespace testing_support
