/*
 * Gives each SequencedMidiOut Attach and Detach hooks that swap its sequencer slot under the
 * render lock, and tell the displaced sequencer it was detached only once the lock is released.
 */
#include "platform/sequencer_slot.h"

namespace plat {
namespace {

void Attach(TdMidiOut* self, const TdSequencer* sequencer) {
  auto* out = static_cast<SequencedMidiOut*>(self);
  ReplaceSequencer(out->renderLock, out->sequencer, sequencer, nullptr);
}

void Detach(TdMidiOut* self, const TdSequencer* sequencer) {
  auto* out = static_cast<SequencedMidiOut*>(self);
  if (sequencer) ReplaceSequencer(out->renderLock, out->sequencer, nullptr, sequencer);
}

}  // namespace

void ReplaceSequencer(std::mutex& lock, const TdSequencer*& slot, const TdSequencer* replacement,
                      const TdSequencer* only) {
  const TdSequencer* old;
  bool replace;
  {
    std::lock_guard<std::mutex> guard(lock);
    old = slot;
    // A null `only` always replaces; otherwise the swap happens only when `only` is attached, so
    // detaching a sequencer already replaced leaves the newer one in place.
    replace = !only || old == only;
    if (replace) slot = replacement;
  }
  if (replace && old && old != replacement) old->Detached(old->user);
}

SequencedMidiOut::SequencedMidiOut(std::mutex& lock) : TdMidiOut{}, renderLock(lock) {
  Attach = &plat::Attach;
  Detach = &plat::Detach;
}

}  // namespace plat
