// The "MIDI mapper" in the browser: FluidSynth as its browser build (js-synthesizer's libfluidsynth
// and its Synthesizer, loaded from the site folder beside the game) with the same General MIDI
// SoundFont as on Linux, rendered synchronously into the program's audio device. The sequencer runs
// inside the device's callback exactly as on Linux, so events land on their sample. The browser's
// audio starts with the player's first key or click; until then the callback is not called, the
// sequencer stands at the start of the piece and nothing of it is lost. The synthesizer's files
// (6.6 MB) load behind the title: the output opens once the site has answered for them, and the
// piece stands at its start until they are in.
#include "platform/midi_out.h"

#include <emscripten.h>

#include "platform/sound_device.h"
#include "platform/synth/synth_out.h"

namespace plat {
namespace {

// The page's synthesizer, kept on Module.boomvaleMusic: made once, from the three files the site
// carries, all asked for at once (through the page's fetch, which shows what loads and names what
// fails, where there is one). Its own WebAssembly module is evaluated in a scope of its own, so
// that its global "Module" does not take the game's place. state: 0 loading, 1 ready, -1 failed;
// answered: the site has answered for all three files, each with its content to come.
EM_JS(void, StartSynthesizer, (int sampleRate, double gain, int polyphony, int chorus), {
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
    synth.init(sampleRate, { initialGain: gain, polyphony: polyphony, chorusActive: chorus != 0 });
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

// The page's synthesizer takes each message as a call of its own.
struct PageSynthesizer final : Synthesizer {
  void NoteOff(int channel, int key) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiNoteOff($0, $1); }, channel, key);
  }
  void NoteOn(int channel, int key, int velocity) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiNoteOn($0, $1, $2); }, channel, key, velocity);
  }
  void KeyPressure(int channel, int key, int pressure) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiKeyPressure($0, $1, $2); }, channel, key, pressure);
  }
  void Control(int channel, int control, int value) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiControl($0, $1, $2); }, channel, control, value);
  }
  void ProgramChange(int channel, int program) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiProgramChange($0, $1); }, channel, program);
  }
  void ChannelPressure(int channel, int pressure) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiChannelPressure($0, $1); }, channel, pressure);
  }
  void PitchBend(int channel, int value) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiPitchBend($0, $1); }, channel, value);
  }
  void SysEx(const uint8_t* inner, int length) override {
    EM_ASM({ Module.boomvaleMusic.synth.midiSysEx(HEAPU8.slice($0, $0 + $1)); }, inner, length);
  }
  void Render(int16_t* samples, int frames) override { SynthRender(samples, frames); }
  void Reset() override { EM_ASM({ Module.boomvaleMusic.synth.midiSystemReset(); }); }
  bool Loaded() override { return SynthesizerState() == 1; }
};
PageSynthesizer g_page;

}  // namespace

void PrepareMidiOut() {
  StartSynthesizer(kAudioSampleRate, kSynthGain, kSynthPolyphony, kSynthChorus ? 1 : 0);
}

// The first open waits until the site has answered for the synthesizer's files (not for their
// content): a file missing fails it, as a missing SoundFont does on Linux. A site that does not
// answer at all within kAnswerWaitMs leaves it open, silent until the files are in; the page names
// a file that never comes.
constexpr int kAnswerWaitMs = 3000;

Synthesizer* ReadySynthesizer() {
  PrepareMidiOut();
  for (int waited = 0; SynthesizerState() == 0 && !SynthesizerAnswered() && waited < kAnswerWaitMs;
       waited += 10) {
    emscripten_sleep(10);
  }
  return SynthesizerState() == -1 ? nullptr : &g_page;
}

}  // namespace plat
