#include "platform/sound.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/regular_file.h"
#include "platform/sound_device.h"
#include "platform/wave_check.h"

namespace plat {
namespace {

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

constexpr size_t kMaxWaveBytes = 64 << 20;

// An effect file as it was loaded: read and converted once, played again from memory until the
// file in the folder changes.
struct LoadedWave {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  Mix_Chunk* chunk = nullptr;  // null when the file is unplayable
};

// Kept as long as the device they are made for, which stays open until the process ends: never
// destroyed, so the copies stay reachable to the end (like the default sound's).
std::map<std::string, LoadedWave>& Loaded() {
  static auto* loaded = new std::map<std::string, LoadedWave>;
  return *loaded;
}

// The file decoded for the device, or null when it is unplayable. The header is checked before
// the mixer sees it: the mixer's converter overruns its buffer on some extreme formats.
Mix_Chunk* LoadWave(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(fileName, kMaxWaveBytes, bytes)) return nullptr;
  if (!IsPlayableWave(bytes.data(), bytes.size())) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

// The sound to play for `fileName`: its loaded copy while the file keeps its size and time, else
// the file loaded anew, so that a file replaced while the game runs is heard from its next play.
// Null for a file that is missing or unplayable. The effect channel must be halted: a copy that
// is loaded anew frees the old one.
Mix_Chunk* WaveFor(const std::string& fileName) {
  std::error_code error;
  // Names are UTF-8 (on Windows too, by the programs' manifest); std::filesystem is told so.
  const std::filesystem::path path = std::filesystem::u8path(fileName);
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
  if (error) return nullptr;
  auto known = Loaded().find(fileName);
  if (known != Loaded().end() && known->second.size == size && known->second.written == written)
    return known->second.chunk;
  LoadedWave& wave = Loaded()[fileName];
  if (wave.chunk) Mix_FreeChunk(wave.chunk);
  wave = {size, written, LoadWave(fileName)};
  return wave.chunk;
}

}  // namespace

void PlaySound(const std::string& fileName) {
  if (!OpenAudioDevice()) return;
  Mix_HaltChannel(0);
  Mix_Chunk* chunk = WaveFor(fileName);
  Mix_PlayChannel(0, chunk ? chunk : DefaultSound(), 0);
}

}  // namespace plat
