#include "platform/sound.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sound_device.h"
#include "platform/wave_check.h"

namespace plat {
namespace {

Mix_Chunk* g_playing = nullptr;  // the loaded file on the effect channel, freed at the next sound

// The stand-in for a sound that cannot be played: a soft two-note chime, a third of a second long
// and faded out by then.
Mix_Chunk* DefaultSound() {
  static std::vector<int16_t> samples;
  static Mix_Chunk* chunk = nullptr;
  if (!chunk) {
    const int rate = AudioSampleRate();
    const int frames = rate / 3;
    samples.resize(2 * static_cast<size_t>(frames));
    const double pi = std::acos(-1.0);
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double secondNote =
          t < 0.08 ? 0.0 : std::sin(2 * pi * 1318.5 * (t - 0.08)) * std::exp(-(t - 0.08) * 18);
      const double v = 0.3 * (std::sin(2 * pi * 987.8 * t) * std::exp(-t * 18) + secondNote);
      samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(v * 32767);
    }
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  }
  return chunk;
}

constexpr std::uintmax_t kMaxWaveBytes = 64 << 20;

// The whole of a regular file of at most kMaxWaveBytes; empty for anything else (a FIFO or a
// device is not waited for).
std::vector<uint8_t> ReadWave(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  std::error_code error;
  // Names are UTF-8 (on Windows too, by the programs' manifest); std::filesystem is told so.
  const std::filesystem::path path = std::filesystem::u8path(fileName);
  if (!std::filesystem::is_regular_file(path, error)) return bytes;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxWaveBytes) return bytes;
  std::ifstream in(fileName, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The file decoded for the device, or null when it is unplayable. The header is checked before
// the mixer sees it: the mixer's converter overruns its buffer on some extreme formats.
Mix_Chunk* LoadWave(const std::string& fileName) {
  std::vector<uint8_t> bytes = ReadWave(fileName);
  if (!IsPlayableWave(bytes.data(), bytes.size())) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

}  // namespace

void PlaySound(const std::string& fileName) {
  if (!OpenAudioDevice()) return;
  Mix_Chunk* chunk = LoadWave(fileName);
  Mix_HaltChannel(0);
  if (g_playing) Mix_FreeChunk(g_playing);
  g_playing = chunk;
  Mix_PlayChannel(0, chunk ? chunk : DefaultSound(), 0);
}

}  // namespace plat
