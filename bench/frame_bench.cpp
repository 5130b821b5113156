// One play frame of the maze world alone — board, landscape, hero with its shadow and the head-up
// texts, no enemies or bombs — and one title frame (the picture over the whole window), rendered
// offscreen at 1920 x 1080, repeated for median and spread.
// Run from the build folder: bench/frame_bench  (finds the game folder beside bench/, or
// BOOMVALE_GAME_DIR).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/game_dlg.h"
#include "platform/gl_window.h"

namespace {

CGame* g_game = nullptr;

void BM_WorldFrame(benchmark::State& state) {
  CGame& game = *g_game;
  game.m_bTitleScreen = 0;
  game.m_enemies.m_list.Clear();
  for (auto _ : state) {
    game.RenderFrame();
    glFinish();
  }
}
void BM_TitleFrame(benchmark::State& state) {
  CGame& game = *g_game;
  game.m_bTitleScreen = 1;
  for (auto _ : state) {
    game.RenderFrame();
    glFinish();
  }
}

BENCHMARK(BM_TitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WorldFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

std::filesystem::path GameFolder() {
  if (const char* dir = std::getenv("BOOMVALE_GAME_DIR")) return dir;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "game";
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code error;
  std::filesystem::current_path(GameFolder(), error);
  if (error) {
    std::fprintf(stderr, "frame_bench: no game folder at %s\n", GameFolder().c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  std::string reason;
  if (!plat::Startup(reason)) {
    std::fprintf(stderr, "frame_bench: %s\n", reason.c_str());
    return 1;
  }
  {
    CGameDlg dlg(1920, 1080);
    if (!dlg.Create()) return 1;
    g_game = &dlg.m_game;
    benchmark::RunSpecifiedBenchmarks();
    g_game = nullptr;
  }
  plat::Shutdown();
  return 0;
}
