// What loading effect files costs the game at their first play: the longest stretch one play
// keeps the main thread, and the process's peak memory, with the game's own three effects and with
// three made to be as large as can be (a hostile folder's, and the largest the cap lets through).
// Each set is played in a fresh process, so that its peak is its own. The main thread's processor
// time is given beside the wall time: on a busy machine the wall time grows with the others' load.
//
// Usage: effect_load_bench   (SDL_AUDIODRIVER=dummy: the mixer converts for its silent device)
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_effects.h"
#include "bench/peak_memory.h"
#include "game/game.h"
#include "platform/sound.h"

namespace {

namespace fs = std::filesystem;

struct EffectFile {
  const char* what;
  uint16_t channels, bits;
  uint32_t rate;
  uint64_t dataBytes;  // 0: the game's own files
};

void Put(FILE* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>(value >> (8 * i)) & 0xff, out);
}

// A PCM wave of `f`'s format holding `f.dataBytes` bytes of a loud square wave.
bool WriteWave(const fs::path& path, const EffectFile& f) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const uint32_t block = f.channels * f.bits / 8;
  std::fwrite("RIFF", 1, 4, out);
  Put(out, static_cast<uint32_t>(36 + f.dataBytes), 4);
  std::fwrite("WAVEfmt ", 1, 8, out);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, f.channels, 2);
  Put(out, f.rate, 4);
  Put(out, f.rate * block, 4);
  Put(out, block, 2);
  Put(out, f.bits, 2);
  std::fwrite("data", 1, 4, out);
  Put(out, static_cast<uint32_t>(f.dataBytes), 4);
  std::vector<uint8_t> chunk(1 << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = (i / 40) % 2 ? 0x30 : 0xd0;
  for (uint64_t left = f.dataBytes; left > 0;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
    std::fwrite(chunk.data(), 1, n, out);
    left -= n;
  }
  return std::fclose(out) == 0;
}

// Processor time of the calling thread, user and system.
double ThreadCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The child: plays the three effects of the folder it is in, one after the other, as the game
// does (the device opened first: that cost is not the files'); prints the peak before, the
// longest play in wall and processor time, and the peak after.
int Child() {
  CGame game;
  game.PlayEffect(0);
  plat::PlaySound("no such file.wav");
  const double before = PeakMegabytes();
  double longest = 0, longestCpu = 0;
  for (int effect : {SOUND_BOMB, SOUND_DEATH, SOUND_OVER}) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    game.PlayEffect(effect);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    longest = std::max(longest, took.count());
    longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuStart);
  }
  std::printf("%.1f %.1f %.1f %.1f\n", before, longest, longestCpu, PeakMegabytes());
  return 0;
}

// Runs the child in `folder`; false when it fails.
bool Measure(const char* self, const fs::path& folder, double& before, double& longest,
             double& longestCpu, double& peak) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl("/proc/self/exe", self, "--child", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char text[128] = {};
  const ssize_t got = read(fds[0], text, sizeof text - 1);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(text, "%lf %lf %lf %lf", &before, &longest, &longestCpu, &peak) == 4;
}

// The game folder: BOOMVALE_GAME_DIR, or "game" beside this program's folder.
fs::path GameFolder() {
  if (const char* dir = std::getenv("BOOMVALE_GAME_DIR")) return dir;
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "game";
}

}  // namespace

int main(int, char** argv) {
  if (argv[1] && std::strcmp(argv[1], "--child") == 0) return Child();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Frames that make exactly the cap once converted for the device (44.1 kHz, 16-bit stereo).
  const uint64_t capFrames8k = plat::kMaxEffectBytes / 4 * 8000 / 44100;
  const EffectFile sets[] = {
      {"the game's own effects", 0, 0, 0, 0},
      {"three hostile 64 MiB files, 8-bit mono at 8 kHz (over the cap)", 1, 8, 8000,
       (64u << 20) - 44},
      {"three at the cap, 8-bit mono at 8 kHz (the most a file grows)", 1, 8, 8000, capFrames8k},
      {"three at the cap, 16-bit stereo at 192 kHz (the most a file holds)", 2, 16, 192000,
       plat::kMaxEffectBytes},
  };
  char pattern[] = "/tmp/effect_load_bench.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path folder = pattern;
  std::printf("first play of bomb.wav, death.wav, over.wav, each set in a fresh process\n");
  std::printf("%-68s %14s %12s %12s %12s\n", "files", "longest play", "(processor)",
              "peak before", "peak after");
  int failures = 0;
  for (const EffectFile& set : sets) {
    bool written = true;
    for (const char* name : {"bomb.wav", "death.wav", "over.wav"}) {
      if (set.dataBytes == 0) {
        written &= fs::copy_file(GameFolder() / name, folder / name,
                                 fs::copy_options::overwrite_existing);
      } else {
        written &= WriteWave(folder / name, set);
      }
    }
    double before = 0, longest = 0, longestCpu = 0, peak = 0;
    if (!written || !Measure(argv[0], folder, before, longest, longestCpu, peak)) {
      std::printf("%-68s failed\n", set.what);
      ++failures;
      continue;
    }
    std::printf("%-68s %11.1f ms %9.1f ms %9.1f MB %9.1f MB\n", set.what, longest, longestCpu,
                before, peak);
  }
  fs::remove_all(folder);
  std::printf("(goals: with the hostile files, no play over 100 ms and a peak under 300 MB)\n");
  return failures == 0 ? 0 : 1;
}
