// Frame costs at 1920 x 1080 on whatever renderer the context gets (llvmpipe without a GPU), each
// also as a ratio to two floors measured in the same run: an empty frame (clear and present) and
// one full-screen quad with the game's texture filter (the title drawn in full). The title is shown
// both as it runs (the window already shows it) and after the window lost it. Every figure is
// the median of rounds that interleave the frames, so that other load on the machine shifts all of
// them alike. Then the first play frame after Space in a fresh window, and a stretch of busy play
// (20 enemies, 3 blasts) on the real timer: the frame-time distribution and the ticks that came
// late or were lost.
//
// Usage: frame_bench [seconds of busy play, default 60] [rounds, default 30]
// (finds the game folder beside bench/, or BOOMVALE_GAME_DIR; SDL_VIDEODRIVER=offscreen or a display)
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_dlg.h"
#include "platform/gl_context.h"
#include "platform/keys.h"
#include "platform/startup.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

double NowMs() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(since).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

Vector3 CellCentre(int cell) { return {cell / 15 - 6.5f, cell % 15 - 6.5f, 0.5f}; }

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// `enemyCount` enemies on open cells all over the maze, each out of every blast's reach and away
// from the hero, and `bombCount` bombs (up to 3) in the middle of their explosions. Set again
// before every frame, so that nothing dies and every frame is as busy.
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

void Key(CGameDlg& dlg, plat::MsgKind kind, int key) {
  plat::Message msg;
  msg.kind = kind;
  msg.window = dlg.m_hWnd;
  msg.key = key;
  dlg.HandleMessage(msg);
}

// One frame through the whole tick, finished: the renderer draws on threads of its own.
double TimedTick(CGameDlg& dlg) {
  const double start = NowMs();
  dlg.OnTimer(kTickTimerId);
  glFinish();
  return NowMs() - start;
}

struct Row {
  const char* name;
  std::function<double()> frame;
  std::vector<double> times;
};

void FrameCosts(int rounds) {
  CGameDlg dlg(kWidth, kHeight);
  if (!dlg.Create()) return;
  CGame& game = dlg.m_game;
  const RenderOptions fast, full = RenderOptions::None();
  RenderOptions invisible;
  invisible.skipHiddenWalls = false;
  // A title frame in a window that lost its pixels, or in one that shows the title already.
  auto title = [&](const RenderOptions& options, bool windowLostIt) {
    game.m_options = options;
    game.m_bTitleScreen = 1;
    if (windowLostIt) {
      game.ScreenLost();
    } else {
      TimedTick(dlg);
    }
    return TimedTick(dlg);
  };
  auto busy = [&](const RenderOptions& options, int enemies, int bombs) {
    game.m_options = options;
    game.m_bTitleScreen = 0;
    SetUpLevel(game, enemies, bombs);
    return TimedTick(dlg);
  };
  std::vector<Row> rows = {
      {"empty frame (clear and present)",
       [] {
         const double start = NowMs();
         glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
         plat::PresentCurrentContext();
         glFinish();
         return NowMs() - start;
       }, {}},
      {"full-screen quad, game's filter", [&] { return title(full, true); }, {}},
      {"title", [&] { return title(fast, false); }, {}},
      {"title after the window lost it", [&] { return title(fast, true); }, {}},
      {"maze world alone", [&] { return busy(fast, 0, 0); }, {}},
      {"5 enemies", [&] { return busy(fast, 5, 0); }, {}},
      {"busy: 20 enemies, 3 blasts", [&] { return busy(fast, 20, 3); }, {}},
      {"busy, every wall side drawn", [&] { return busy(invisible, 20, 3); }, {}},
      {"busy, drawn in full", [&] { return busy(full, 20, 3); }, {}},
  };
  for (Row& row : rows) row.frame();  // every shader built before the rounds
  // Each round starts one row further on, so that no frame always follows the same one.
  for (int r = 0; r < rounds; ++r) {
    for (size_t k = 0; k < rows.size(); ++k) {
      Row& row = rows[(k + r) % rows.size()];
      row.times.push_back(row.frame());
    }
  }
  const double empty = Percentile(rows[0].times, 0.5), quad = Percentile(rows[1].times, 0.5);
  std::printf("%d interleaved rounds at %d x %d, medians\n", rounds, kWidth, kHeight);
  std::printf("%-34s %9s %9s %9s\n", "frame", "ms", "x empty", "x quad");
  for (const Row& row : rows) {
    const double median = Percentile(row.times, 0.5);
    std::printf("%-34s %9.3f %9.3f %9.3f\n", row.name, median, median / empty, median / quad);
  }
  if (game.m_nLives != 3) std::printf("(the hero died during the rounds: figures are not valid)\n");
}

// Title frames in a fresh window, then Space and the first play frames: with the warm-up behind
// the title and without it, alternately, `runs` each.
void FirstPlayFrame(int runs) {
  std::vector<double> frames[2][3];
  for (int run = 0; run < 2 * runs; ++run) {
    const bool warm = run % 2 == 0;
    CGameDlg dlg(kWidth, kHeight);
    if (!dlg.Create()) return;
    dlg.m_game.m_options.warmUp = warm;
    for (int i = 0; i < 3; ++i) TimedTick(dlg);
    Key(dlg, plat::MsgKind::KeyDown, plat::VK_SPACE);
    Key(dlg, plat::MsgKind::KeyUp, plat::VK_SPACE);
    for (auto& frame : frames[warm ? 0 : 1]) frame.push_back(TimedTick(dlg));
  }
  std::printf("first play frames after Space (fresh window, median of %d; tick %u ms)\n", runs,
              kTickMs);
  const char* names[2] = {"warmed up behind the title", "without the warm-up"};
  for (int w = 0; w < 2; ++w) {
    std::printf("  %-28s first %6.1f ms, second %6.1f ms, third %6.1f ms\n", names[w],
                Percentile(frames[w][0], 0.5), Percentile(frames[w][1], 0.5),
                Percentile(frames[w][2], 0.5));
  }
}

// The running game on its real timer, kept busy every tick while the hero walks in circles.
class BusyPlayDlg : public CGameDlg {
 public:
  explicit BusyPlayDlg(int seconds) : CGameDlg(kWidth, kHeight), spanMs_(seconds * 1000.0) {}

  void HandleMessage(const plat::Message& msg) override {
    if (msg.kind != plat::MsgKind::Timer || msg.timerId != kTickTimerId) {
      CGameDlg::HandleMessage(msg);
      return;
    }
    const double start = NowMs();
    if (arrivals.empty()) {
      m_game.m_bTitleScreen = 0;
      g_nHeldKeys = 0x01 | 0x08;  // forward and turning left: circles round the start
    }
    arrivals.push_back(start);
    SetUpLevel(m_game, 20, 3);
    CGameDlg::HandleMessage(msg);
    glFinish();
    frames.push_back(NowMs() - start);
    if (NowMs() - arrivals.front() >= spanMs_) OnCancel();
  }

  std::vector<double> arrivals, frames;

 private:
  double spanMs_;
};

void BusyPlay(int seconds) {
  BusyPlayDlg dlg(seconds);
  dlg.DoModal();
  const std::vector<double>& t = dlg.arrivals;
  if (t.size() < 2) return;
  int late = 0;
  for (size_t i = 1; i < t.size(); ++i) late += t[i] - t[i - 1] > 1.5 * kTickMs;
  const double span = t.back() - t.front();
  const long lost = std::lround(span / kTickMs) - static_cast<long>(t.size() - 1);
  std::printf("%zu ticks of busy play (20 enemies, 3 blasts) at %d x %d on the real timer\n",
              t.size(), kWidth, kHeight);
  std::printf("  frame median %.1f ms, 99th percentile %.1f ms (%.2f of the tick), worst %.1f ms\n",
              Percentile(dlg.frames, 0.5), Percentile(dlg.frames, 0.99),
              Percentile(dlg.frames, 0.99) / kTickMs, Percentile(dlg.frames, 1.0));
  std::printf("  ticks late (more than 1.5 ticks after the one before): %d, ticks lost: %ld\n", late,
              std::max(lost, 0L));
  if (dlg.m_game.m_nLives != 3) std::printf("  (the hero died: figures are not valid)\n");
}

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
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 30;
  std::error_code error;
  const fs::path scratch = CopyGameFolder(error);
  if (!error) fs::current_path(scratch, error);
  if (error) {
    std::fprintf(stderr, "frame_bench: can't copy the game folder %s\n", GameFolder().c_str());
    return 1;
  }
  std::string reason;
  if (!plat::Startup(reason)) {
    std::fprintf(stderr, "frame_bench: %s\n", reason.c_str());
    return 1;
  }
  FrameCosts(rounds);
  std::printf("\n");
  FirstPlayFrame(5);
  std::printf("\n");
  BusyPlay(seconds);
  plat::Shutdown();
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(scratch, error);
  return 0;
}
