// Synthesises the game's three sound effects into the game folder:
//   bomb.wav  - an explosion: a sharp crack, a roar of noise closing down, debris and a low rumble
//   death.wav - a short falling zap
//   over.wav  - the game-over jingle, four falling notes with a wavering last one
// Usage: make_sounds <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "wav_file.h"

namespace {

constexpr int kRate = 44100;
const double kPi = std::acos(-1.0);

// A fixed-seed noise source, so every build writes the same files.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(state_ >> 11) / static_cast<float>(1ull << 53) * 2.0f - 1.0f;
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// One-pole low-pass filter with a cutoff that may change every sample.
class LowPass {
 public:
  float Run(float in, double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
    y_ += a * (in - y_);
    return static_cast<float>(y_);
  }

 private:
  double y_ = 0.0;
};

void Normalize(std::vector<float>& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::fabs(v));
  if (max > 0.0f) {
    for (float& v : s) v *= peak / max;
  }
}

// Short fades at both ends keep the start and the end free of clicks.
void Fade(std::vector<float>& s, double inSeconds, double outSeconds) {
  const size_t in = static_cast<size_t>(inSeconds * kRate);
  const size_t out = static_cast<size_t>(outSeconds * kRate);
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out && i < s.size(); ++i)
    s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<float> Explosion() {
  const int n = static_cast<int>(2.2 * kRate);
  std::vector<float> s(n);
  Noise noise;
  LowPass roar1, roar2, rumble1, rumble2, crackHigh, debris;
  double thumpPhase = 0.0;
  float debrisImpulse = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float white = noise.Next();
    // The crack: the first few milliseconds of bright noise.
    const float crack =
        (white - crackHigh.Run(white, 1500.0)) * static_cast<float>(std::exp(-t * 70.0));
    // The roar: noise through a low-pass closing from bright to dull.
    const double cutoff = 180.0 + 6000.0 * std::exp(-t * 7.0);
    const float roar =
        roar2.Run(roar1.Run(white, cutoff), cutoff) * static_cast<float>(std::exp(-t * 2.6));
    // The rumble: noise below 90 Hz, dying slowly.
    const float rumble =
        rumble2.Run(rumble1.Run(white, 90.0), 90.0) * static_cast<float>(std::exp(-t * 1.4));
    // The thump: a falling sine that pushes air.
    thumpPhase += 2.0 * kPi * (32.0 + 70.0 * std::exp(-t * 9.0)) / kRate;
    const float thump = static_cast<float>(std::sin(thumpPhase) * std::exp(-t * 4.5));
    // Debris: sparse clicks, thinning out, through a soft filter.
    if (t > 0.08 && noise.Next() > 1.0f - 0.004f * static_cast<float>(std::exp(-t * 2.5))) {
      debrisImpulse = noise.Next();
    }
    const float clatter =
        debris.Run(debrisImpulse, 2500.0) * static_cast<float>(std::exp(-t * 2.0));
    debrisImpulse *= 0.9f;
    const float attack = static_cast<float>(std::min(1.0, t / 0.002));
    s[i] = attack * (0.6f * crack + 2.2f * roar + 9.0f * rumble + 0.55f * thump + 1.2f * clatter);
  }
  // Saturating the body brings the roar and the rumble up towards the crack, as a blast is heard.
  Normalize(s, 1.0f);
  for (float& v : s) v = std::tanh(2.5f * v);
  Normalize(s, 0.9f);
  Fade(s, 0.0, 0.15);
  return s;
}

std::vector<float> Zap() {
  const int n = static_cast<int>(0.45 * kRate);
  std::vector<float> s(n);
  double phase = 0.0, modPhase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch falls from a shriek to a growl, warbling as it goes.
    const double freq =
        (110.0 + 1500.0 * std::exp(-t * 7.5)) * (1.0 + 0.06 * std::sin(2 * kPi * 28.0 * t));
    phase += 2.0 * kPi * freq / kRate;
    modPhase += 2.0 * kPi * freq * 1.51 / kRate;
    const double buzz =
        std::tanh(3.0 * std::sin(phase + 1.8 * std::exp(-t * 4.0) * std::sin(modPhase)));
    s[i] = static_cast<float>(buzz * std::exp(-t * 4.0));
  }
  Normalize(s, 0.8f);
  Fade(s, 0.004, 0.03);
  return s;
}

// A brassy note: harmonics that grow brighter as the note swells.
void AddBrassNote(std::vector<float>& s, double start, double length, int midiNote,
                  double vibrato) {
  const double freq = 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
  const int first = static_cast<int>(start * kRate);
  const int count = static_cast<int>((length + 0.12) * kRate);
  double phase = 0.0;
  for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.025);
    const double release = t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / 0.12);
    const double env = attack * release * (0.75 + 0.25 * std::exp(-t * 6.0));
    const double wobble = vibrato * std::min(1.0, t / 0.4) * std::sin(2 * kPi * 5.5 * t);
    phase += 2.0 * kPi * freq * (1.0 + wobble) / kRate;
    const double brightness = 0.35 + 0.4 * env;
    double v = 0.0, weight = 1.0;
    for (int k = 1; k <= 10; ++k, weight *= brightness) v += weight * std::sin(k * phase) / k;
    s[first + i] += static_cast<float>(env * v);
  }
}

std::vector<float> Jingle() {
  std::vector<float> s(static_cast<size_t>(2.9 * kRate));
  const int notes[] = {67, 66, 65};  // G4, F#4, F4
  for (int i = 0; i < 3; ++i) AddBrassNote(s, 0.42 * i, 0.34, notes[i], 0.0);
  AddBrassNote(s, 1.26, 1.3, 64, 0.018);  // E4, wavering
  AddBrassNote(s, 1.26, 1.3, 48, 0.0);    // C3 underneath
  Normalize(s, 0.85f);
  Fade(s, 0.0, 0.05);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = WriteWav(folder + "/bomb.wav", Explosion(), kRate) &&
                  WriteWav(folder + "/death.wav", Zap(), kRate) &&
                  WriteWav(folder + "/over.wav", Jingle(), kRate);
  if (!ok) std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
