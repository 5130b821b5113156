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

// What the effect becomes once converted for the device (16-bit stereo at its rate).
uint64_t ConvertedBytes(const WaveFormat& format) {
  const uint64_t frames = format.dataBytes / (format.channels * format.bits / 8);
  return (frames * kAudioSampleRate + format.rate - 1) / format.rate * 4;
}

// The effect's samples take at most kMaxEffectBytes, as read and once converted.
bool WithinCap(const WaveFormat& format) {
  return format.dataBytes <= kMaxEffectBytes && ConvertedBytes(format) <= kMaxEffectBytes;
}

void AppendLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A plain wave file of `format` with room for its samples: the mixer is handed only what was
// checked, whatever else the file holds (its converter overruns its buffer on some extreme
// formats).
std::vector<uint8_t> PlainWave(const WaveFormat& format) {
  const uint32_t block = format.channels * format.bits / 8;
  const auto dataBytes = static_cast<uint32_t>(format.dataBytes);
  std::vector<uint8_t> wave;
  wave.reserve(44 + static_cast<size_t>(dataBytes));
  AppendTag(wave, "RIFF");
  AppendLe(wave, 36 + dataBytes, 4);
  AppendTag(wave, "WAVE");
  AppendTag(wave, "fmt ");
  AppendLe(wave, 16, 4);
  AppendLe(wave, 1, 2);  // PCM
  AppendLe(wave, format.channels, 2);
  AppendLe(wave, format.rate, 4);
  AppendLe(wave, format.rate * block, 4);
  AppendLe(wave, block, 2);
  AppendLe(wave, format.bits, 2);
  AppendTag(wave, "data");
  AppendLe(wave, dataBytes, 4);
  wave.resize(wave.size() + dataBytes);
  return wave;
}

// The file of `size` bytes decoded for the device, or null when it is unplayable or over the
// cap: decided from its header, before its samples are read.
Mix_Chunk* LoadWave(const std::string& fileName, uint64_t size) {
  FILE* file = OpenRegularFile(fileName);
  if (!file) return nullptr;
  const WaveReader read = [file](uint64_t offset, size_t count, uint8_t* out) {
    return ReadFileAt(file, offset, count, out);
  };
  WaveFormat format;
  std::vector<uint8_t> wave;
  if (ReadPlayableWave(read, size, format) && WithinCap(format)) {
    wave = PlainWave(format);
    if (!read(format.dataEnd - format.dataBytes, format.dataBytes, wave.data() + 44)) {
      wave.clear();
    }
  }
  std::fclose(file);
  SDL_RWops* stream =
      wave.empty() ? nullptr : SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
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
  wave = {size, written, LoadWave(fileName, size)};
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
