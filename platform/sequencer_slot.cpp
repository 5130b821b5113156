#include "platform/sequencer_slot.h"

namespace plat {

void ReplaceSequencer(std::mutex& lock, const TdSequencer*& slot, const TdSequencer* replacement,
                      const TdSequencer* only) {
  const TdSequencer* old;
  bool replace;
  {
    std::lock_guard<std::mutex> guard(lock);
    old = slot;
    replace = !only || old == only;
    if (replace) slot = replacement;
  }
  if (replace && old && old != replacement) old->Detached(old->user);
}

}  // namespace plat
