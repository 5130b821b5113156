#include "platform/sound.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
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

constexpr off_t kMaxWaveBytes = 64 << 20;

// The whole of a regular file of at most kMaxWaveBytes; empty for anything else (a FIFO or a
// device is not waited for).
std::vector<uint8_t> ReadWave(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxWaveBytes) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t count = read(fd, bytes.data() + done, bytes.size() - done);
      if (count <= 0) break;
      done += static_cast<size_t>(count);
    }
    bytes.resize(done);
  }
  close(fd);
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
