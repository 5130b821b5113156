// The CPU the audio costs while the game plays: the synthesizer rendering the music, with and
// without effects mixed over it, on SDL's dummy driver, which pulls buffers at the real-time pace.
// Each iteration plays one second; cpu_share is the whole process's CPU time over that second.
#include <benchmark/benchmark.h>
#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "audio/music_dlg.h"
#include "audio/sound_effects.h"
#include "game/game.h"

namespace {

// Processor time of the whole process, all threads (the audio thread among them).
double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The assets are in the game folder: BOOMVALE_GAME_DIR, or "game" beside this program's folder.
bool EnterGameFolder() {
  if (const char* dir = std::getenv("BOOMVALE_GAME_DIR")) return chdir(dir) == 0;
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return false;
  std::string path(exe, n);
  path = path.substr(0, path.rfind('/'));
  return chdir((path.substr(0, path.rfind('/')) + "/game").c_str()) == 0;
}

void PlayFor(benchmark::State& state, bool withEffects) {
  CGame game;
  CMusicDlg& music = game.m_musicWnd;
  music.Create(0);
  music.StartMusic();
  if (!music.m_hMidiOut) {
    state.SkipWithError("no synthesizer: no audio device or no SoundFont");
    return;
  }
  const int effects[] = {SOUND_BOMB, SOUND_DEATH, SOUND_BOMB, SOUND_OVER};
  int next = 0;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    // Two effects a second: more than a busy game plays.
    for (int half = 0; half < 2; ++half) {
      if (withEffects) game.PlayEffect(effects[next++ % 4]);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    cpu += ProcessCpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["cpu_share_%"] = 100.0 * cpu / wall;
}

void BM_Music(benchmark::State& state) { PlayFor(state, false); }
void BM_MusicAndEffects(benchmark::State& state) { PlayFor(state, true); }

BENCHMARK(BM_Music)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_MusicAndEffects)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!EnterGameFolder()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
