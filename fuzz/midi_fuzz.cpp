// Feeds arbitrary bytes to tunedeck as a MIDI file, then plays whatever it accepted on an output
// that drops every message, so the sequencer sees the reader's odd timings too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "tunedeck/tunedeck.h"

namespace {

struct NullOut : TdMidiOut {
  NullOut() {
    sampleRate = 44100;
    ShortMsg = [](TdMidiOut*, uint32_t) {};
    LongMsg = [](TdMidiOut*, const uint8_t*, uint32_t) {};
    Attach = [](TdMidiOut* self, const TdSequencer* s) {
      static_cast<NullOut*>(self)->sequencer = s;
    };
    Detach = [](TdMidiOut* self, const TdSequencer* s) {
      auto* out = static_cast<NullOut*>(self);
      if (out->sequencer == s) out->sequencer = nullptr;
    };
  }
  const TdSequencer* sequencer = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The library reads files only.
  static TdControl* control = TdCreateControl("MIDI_KB");
  const std::string path = InMemoryFile(data, size);
  if (path.empty() || ConnectDataFile(control, path.c_str()) != 0) return 0;
  GetTimeLength(control);

  NullOut out;
  TdMidiOut* handle = &out;
  TdPlayStatus status{};
  status.dwPlay = 1;
  status.ppMidiOut = &handle;
  SetPlayingStatus(control, status);
  for (int i = 0; i < 64 && out.sequencer; ++i)
    out.sequencer->Render(out.sequencer->user, &out, 4096);
  status.dwPlay = 0;
  SetPlayingStatus(control, status);
  return 0;
}
