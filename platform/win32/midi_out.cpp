// The MIDI mapper on Windows: winmm's own device, offered as a tunedeck MIDI output. The device
// plays what it is sent at once, so a clock thread stands in for the rendering that drives the
// sequencer elsewhere: it asks the sequencer for every millisecond that has passed.
#include "platform/midi_out.h"

#include <windows.h>
#include <mmsystem.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sequencer_slot.h"

namespace plat {
namespace {

constexpr uint32_t kFramesPerSecond = 1000;  // one frame a millisecond

struct MapperOut : SequencedMidiOut {
  using SequencedMidiOut::SequencedMidiOut;
  HMIDIOUT device = nullptr;
  std::thread clock;
  bool stopping = false;  // guarded by g_renderLock
  std::condition_variable wake;
};

// Held by the clock thread while it drives the sequencer; whoever changes the sequencer takes it.
std::mutex g_renderLock;
MapperOut* g_open = nullptr;  // a device can be open only once

void RunClock(MapperOut* out) {
  const DWORD start = timeGetTime();
  uint32_t rendered = 0;
  std::unique_lock<std::mutex> lock(g_renderLock);
  while (!out->stopping) {
    const uint32_t now = timeGetTime() - start;
    while (rendered < now) {
      const TdSequencer* sequencer = out->sequencer;
      const uint32_t due = now - rendered;
      rendered += sequencer ? sequencer->Render(sequencer->user, out, due) : due;
    }
    out->wake.wait_for(lock, std::chrono::milliseconds(1));
  }
}

void ShortMsg(TdMidiOut* self, uint32_t message) {
  midiOutShortMsg(static_cast<MapperOut*>(self)->device, message);
}

void LongMsg(TdMidiOut* self, const uint8_t* data, uint32_t length) {
  if (length < 2 || data[0] != 0xF0) return;
  HMIDIOUT device = static_cast<MapperOut*>(self)->device;
  MIDIHDR header = {};
  header.lpData = reinterpret_cast<LPSTR>(const_cast<uint8_t*>(data));
  header.dwBufferLength = length;
  header.dwBytesRecorded = length;
  if (midiOutPrepareHeader(device, &header, sizeof header) != MMSYSERR_NOERROR) return;
  if (midiOutLongMsg(device, &header, sizeof header) == MMSYSERR_NOERROR) {
    // The caller's bytes must outlive the send; a device that never finishes is given a second.
    for (int waited = 0; !(header.dwFlags & MHDR_DONE) && waited < 1000; ++waited) Sleep(1);
  }
  midiOutUnprepareHeader(device, &header, sizeof header);
}

}  // namespace

// The system's mapper needs nothing made ahead of the first open.
void PrepareMidiOut() {}

bool MidiOutOpen(TdMidiOut** result) {
  *result = nullptr;
  if (g_open) return false;
  HMIDIOUT device = nullptr;
  if (midiOutOpen(&device, MIDI_MAPPER, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
  MapperOut* out = new MapperOut(g_renderLock);
  out->sampleRate = kFramesPerSecond;
  out->ShortMsg = &ShortMsg;
  out->LongMsg = &LongMsg;
  out->device = device;
  timeBeginPeriod(1);  // millisecond sleeps for the clock
  g_open = out;
  out->clock = std::thread(RunClock, out);
  *result = out;
  return true;
}

void MidiOutClose(TdMidiOut* handle) {
  MapperOut* out = static_cast<MapperOut*>(handle);
  if (!out || out != g_open) return;
  {
    std::lock_guard<std::mutex> lock(g_renderLock);
    out->stopping = true;
  }
  out->wake.notify_one();
  out->clock.join();
  timeEndPeriod(1);
  g_open = nullptr;
  ReplaceSequencer(g_renderLock, out->sequencer, nullptr, nullptr);
  midiOutReset(out->device);  // sounds cut, as when new
  midiOutClose(out->device);
  delete out;
}

}  // namespace plat
