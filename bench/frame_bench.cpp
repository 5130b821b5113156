// Frames rendered offscreen at 1920 x 1080: the title frame (the picture over the whole window),
// the maze world alone (board, landscape, hero with its shadow, head-up texts), and one play frame
// through the whole tick on the busy level of 20 enemies and 3 bombs exploding, with for
// comparison the same level without bombs and a quiet one of five enemies. Real time counts: the
// software renderer rasterises on threads of its own.
// Run from the build folder: bench/frame_bench  (finds the game folder beside bench/, or
// BOOMVALE_GAME_DIR).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/game_dlg.h"
#include "platform/gl_window.h"

namespace {

CGameDlg* g_dlg = nullptr;

Vector3 CellCentre(int cell) { return {cell / 15 - 6.5f, cell % 15 - 6.5f, 0.5f}; }

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// `enemyCount` enemies on open cells all over the maze, each out of every blast's reach and away
// from the hero, and `bombCount` bombs (up to 3) in the middle of their explosions. Reset before
// every frame, so that nothing dies and every frame draws the same scene.
void SetUpLevel(CGame& game, int enemyCount, int bombCount) {
  const CBoard& board = game.m_board;
  const Vector3 blasts[] = {CellCentre(15 * 13 + 13), CellCentre(15 * 13 + 1), CellCentre(15 * 1 + 13)};
  game.m_bombs.Clear();
  for (int i = 0; i < bombCount; ++i) {
    const Vector3& blast = blasts[i];
    game.m_bombs.Add(blast.x, blast.y, blast.z);
    CBomb* bomb = game.m_bombs.m_list.Get(game.m_bombs.Count() - 1);
    bomb->m_nFuse = 5;
    bomb->m_bExploding = 1;
    bomb->m_nBlast = 5;
  }
  std::vector<Vector3> places;
  for (int cell = 0; cell < 225; ++cell) {
    if (board.m_cells[cell] == 0) continue;
    const Vector3 p = CellCentre(cell);
    bool clear = Distance(p, game.m_hero.m_vPos) > 1.5f;
    for (const Vector3& blast : blasts) clear = clear && Distance(p, blast) > 2.0f;
    if (clear) places.push_back(p);
  }
  CActorList<CEnemy>& enemies = game.m_enemies.m_list;
  enemies.Clear();
  for (int i = 0; i < enemyCount; ++i) {
    CEnemy* enemy = enemies.Add();
    enemy->Init();
    enemy->m_pBoard = game.m_enemies.m_pBoard;
    enemy->m_nTexture = game.m_enemies.m_nTexture;
    enemy->m_vPos = places[places.size() * i / enemyCount];
    MatRotate(&enemy->m_orient, 0, 0, i * 0.7);
  }
}

void BM_TitleFrame(benchmark::State& state) {
  CGame& game = g_dlg->m_game;
  game.m_bTitleScreen = 1;
  for (auto _ : state) {
    game.RenderFrame();
    glFinish();
  }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldFrame(benchmark::State& state) {
  CGame& game = g_dlg->m_game;
  game.m_bTitleScreen = 0;
  game.m_bombs.Clear();
  game.m_enemies.m_list.Clear();
  for (auto _ : state) {
    game.RenderFrame();
    glFinish();
  }
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame(benchmark::State& state) {
  CGame& game = g_dlg->m_game;
  game.m_bTitleScreen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpLevel(game, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.ResumeTiming();
    g_dlg->OnTimer(kTickTimerId);
    glFinish();
  }
  if (game.m_nLives != 3) state.SkipWithError("the hero died during the benchmark");
}
BENCHMARK(BM_Frame)
    ->ArgNames({"enemies", "bombs"})
    ->Args({20, 3})
    ->Args({20, 0})
    ->Args({5, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

namespace fs = std::filesystem;

fs::path GameFolder() {
  if (const char* dir = std::getenv("BOOMVALE_GAME_DIR")) return dir;
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "game";
}

// The game writes its score file on exit, so it plays in a scratch copy of the game folder.
fs::path CopyGameFolder(std::error_code& error) {
  const fs::path scratch = fs::temp_directory_path() / ("boomvale-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch, error);
  for (const auto& entry : fs::directory_iterator(GameFolder(), error)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), scratch / entry.path().filename(), error);
  }
  return scratch;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code error;
  const fs::path scratch = CopyGameFolder(error);
  if (!error) fs::current_path(scratch, error);
  if (error) {
    std::fprintf(stderr, "frame_bench: can't copy the game folder %s\n", GameFolder().c_str());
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
    g_dlg = &dlg;
    benchmark::RunSpecifiedBenchmarks();
    g_dlg = nullptr;
  }
  plat::Shutdown();
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(scratch, error);
  return 0;
}
