// The "MIDI mapper" in the browser: FluidSynth as its browser build (js-synthesizer's libfluidsynth
// and its Synthesizer, loaded from the site folder beside the game) with the same General MIDI
// SoundFont as on Linux, rendered synchronously into the program's audio device. The sequencer runs
// inside the device's callback exactly as on Linux, so events land on their sample. The browser's
// audio starts with the player's first key or click; until then the callback is not called, the
// sequencer stands at the start of the piece and nothing of it is lost. The synthesizer's files
// (6.6 MB) load behind the title: the output opens once the site has answered for them, and the
// piece stands at its start until they are in.
#include "platform/midi_out.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstdint>
#include <mutex>

#include "platform/sequencer_slot.h"
#include "platform/sound_device.h"

namespace plat {
namespace {

// The page's synthesizer, kept on Module.boomvaleMusic: made once, from the three files the site
// carries, all asked for at once (through the page's fetch, which shows what loads and names what
// fails, where there is one). Its own WebAssembly module is evaluated in a scope of its own, so
// that its global "Module" does not take the game's place. state: 0 loading, 1 ready, -1 failed;
// answered: the site has answered for all three files, each with its content to come.
EM_JS(void, StartSynthesizer, (int sampleRate), {
  if (Module.boomvaleMusic) return;
  const music = Module.boomvaleMusic = {
    state: 0, answered: false, loudFrames: 0, renderedFrames: 0
  };
  const get = Module.boomvaleFetch || fetch;
  const files = ["libfluidsynth.js", "js-synthesizer.js", "TimGM6mb.sf2"].map(
    name => get(name).then(r => r.ok ? r : Promise.reject(new Error(name))));
  Promise.all(files).then(() => { music.answered = true; }, () => { music.state = -1; });
  const text = file => file.then(r => r.text());
  const run = (source, ...names) => (...values) => new Function(...names, source)(...values);
  Promise.all([text(files[0]), text(files[1])]).then(async sources => {
    const wasm = run(sources[0] + "\nreturn Module;", "Module")({});
    const holder = { exports: {} };
    run(sources[1], "module", "exports")(holder, holder.exports);
    const JSSynth = holder.exports;
    JSSynth.Synthesizer.initializeWithFluidSynthModule(wasm);
    await JSSynth.Synthesizer.waitForWasmInitialized();
    // The game keeps no log: only FluidSynth's panics reach the console.
    JSSynth.disableLogging(JSSynth.LogLevel.Error);
    const synth = new JSSynth.Synthesizer();
    // As on Linux: TimGM6mb's soft piano brought to about -26 dBFS, under the effects.
    synth.init(sampleRate, { initialGain: 1.6, polyphony: 64, chorusActive: false });
    await synth.loadSFont(await (await files[2]).arrayBuffer());
    music.synth = synth;
    music.left = new Float32Array(4096);
    music.right = new Float32Array(4096);
    music.state = 1;
  }).catch(() => { music.state = -1; });
});

EM_JS(int, SynthesizerState, (), {
  return Module.boomvaleMusic ? Module.boomvaleMusic.state : -1;
});

EM_JS(int, SynthesizerAnswered, (), {
  return Module.boomvaleMusic && Module.boomvaleMusic.answered ? 1 : 0;
});

EM_JS(void, SynthShortMsg, (int status, int data1, int data2), {
  const synth = Module.boomvaleMusic.synth;
  const channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: synth.midiNoteOff(channel, data1); break;
    case 0x90: synth.midiNoteOn(channel, data1, data2); break;  // velocity 0 is a note off
    case 0xA0: synth.midiKeyPressure(channel, data1, data2); break;
    case 0xB0: synth.midiControl(channel, data1, data2); break;
    case 0xC0: synth.midiProgramChange(channel, data1); break;
    case 0xD0: synth.midiChannelPressure(channel, data1); break;
    case 0xE0: synth.midiPitchBend(channel, data1 | data2 << 7); break;
  }
});

// FluidSynth takes the bytes between F0 and F7.
EM_JS(void, SynthSysEx, (const uint8_t* inner, int length), {
  Module.boomvaleMusic.synth.midiSysEx(HEAPU8.slice(inner, inner + length));
});

// Renders `frames` 16-bit stereo frames over `samples`; counts the frames that are heard.
EM_JS(void, SynthRender, (int16_t* samples, int frames), {
  const music = Module.boomvaleMusic;
  for (let done = 0; done < frames;) {
    const n = Math.min(frames - done, music.left.length);
    const left = music.left.subarray(0, n), right = music.right.subarray(0, n);
    music.synth.render([left, right]);
    const out = (samples >> 1) + 2 * done;
    for (let i = 0; i < n; ++i) {
      const l = Math.max(-32768, Math.min(32767, Math.round(left[i] * 32767)));
      const r = Math.max(-32768, Math.min(32767, Math.round(right[i] * 32767)));
      HEAP16[out + 2 * i] = l;
      HEAP16[out + 2 * i + 1] = r;
      if (l > 64 || l < -64 || r > 64 || r < -64) ++music.loudFrames;
    }
    music.renderedFrames += n;
    done += n;
  }
});

// Sounds cut, programs and controllers as when new.
EM_JS(void, SynthReset, (), { Module.boomvaleMusic.synth.midiSystemReset(); });

// Held for each rendering; whoever changes what it renders takes it too. The browser runs the
// audio callback on the game's own thread, between its tasks, so it is never contended.
std::mutex g_renderLock;
SequencedMidiOut* g_open = nullptr;  // the one open output

// The mixer's music hook: the synthesizer fills the stream before the effects are mixed in. The
// sequencer decides how far each piece of rendering may go, so its events fall on their frame.
void RenderMusic(void*, Uint8* stream, int bytes) {
  std::lock_guard<std::mutex> lock(g_renderLock);
  SequencedMidiOut* out = g_open;
  if (!out || SynthesizerState() != 1) return;  // the mixer's silence; the piece stands
  int16_t* samples = reinterpret_cast<int16_t*>(stream);
  uint32_t frames = static_cast<uint32_t>(bytes) / (2 * sizeof(int16_t));
  while (frames > 0) {
    const TdSequencer* sequencer = out->sequencer;
    const uint32_t n = sequencer ? sequencer->Render(sequencer->user, out, frames) : frames;
    SynthRender(samples, static_cast<int>(n));
    samples += 2 * n;
    frames -= n;
  }
}

// Messages sent before the synthesizer is in go to no sounding note: they are dropped.
void ShortMsg(TdMidiOut*, uint32_t message) {
  if (SynthesizerState() != 1) return;
  SynthShortMsg(static_cast<int>(message & 0xFF), static_cast<int>((message >> 8) & 0x7F),
                static_cast<int>((message >> 16) & 0x7F));
}

void LongMsg(TdMidiOut*, const uint8_t* data, uint32_t length) {
  if (length < 2 || data[0] != 0xF0 || SynthesizerState() != 1) return;
  const uint32_t inner = data[length - 1] == 0xF7 ? length - 2 : length - 1;
  SynthSysEx(data + 1, static_cast<int>(inner));
}

}  // namespace

void PrepareMidiOut() { StartSynthesizer(kAudioSampleRate); }

// The first open waits until the site has answered for the synthesizer's files (not for their
// content): a file missing fails it, as a missing SoundFont does on Linux. A site that does not
// answer at all within kAnswerWaitMs leaves it open, silent until the files are in; the page names
// a file that never comes.
constexpr int kAnswerWaitMs = 3000;

bool MidiOutOpen(TdMidiOut** result) {
  *result = nullptr;
  if (g_open || !OpenAudioDevice()) return false;
  PrepareMidiOut();
  for (int waited = 0; SynthesizerState() == 0 && !SynthesizerAnswered() && waited < kAnswerWaitMs;
       waited += 10) {
    emscripten_sleep(10);
  }
  if (SynthesizerState() == -1) return false;
  SequencedMidiOut* out = new SequencedMidiOut(g_renderLock);
  out->sampleRate = static_cast<uint32_t>(AudioSampleRate());
  out->ShortMsg = &ShortMsg;
  out->LongMsg = &LongMsg;
  {
    std::lock_guard<std::mutex> lock(g_renderLock);
    g_open = out;
  }
  Mix_HookMusic(&RenderMusic, nullptr);
  *result = out;
  return true;
}

void MidiOutClose(TdMidiOut* handle) {
  SequencedMidiOut* out = static_cast<SequencedMidiOut*>(handle);
  if (!out || out != g_open) return;
  Mix_HookMusic(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(g_renderLock);
    g_open = nullptr;
  }
  ReplaceSequencer(g_renderLock, out->sequencer, nullptr, nullptr);
  if (SynthesizerState() == 1) SynthReset();
  delete out;
}

}  // namespace plat
