// The tick as the running game sees it: the real main window on the real clock and event source,
// its 40 ms timer dispatched by the platform's loop. Prints the mean period, the jitter, the drift
// over the run and what happens after a stall.
//
// Usage: tick_bench [seconds]   (default 10; run with SDL_VIDEODRIVER=offscreen or a display)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_dlg.h"
#include "bench/peak_memory.h"
#include "platform/event_source.h"
#include "platform/services.h"
#include "platform/startup.h"

namespace {

// Resident memory now, split by where it lives: the renderer's libraries (LLVM and Mesa's driver,
// not ours to shrink) against everything else (the game, FluidSynth with its SoundFont, SDL, the
// heap, and the renderer's own buffers).
std::string ResidentSplit() {
  FILE* maps = std::fopen("/proc/self/smaps", "r");
  if (!maps) return "";
  char line[512], path[400];
  double renderer = 0, rest = 0, kilobytes = 0;
  bool rendererMapping = false;
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long from = 0, to = 0;
    path[0] = '\0';
    if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %399s", &from, &to, path) >= 2) {
      const std::string name = path;
      rendererMapping = name.find("LLVM") != std::string::npos ||
                        name.find("_dri") != std::string::npos ||
                        name.find("gallium") != std::string::npos ||
                        name.find("libGLX_mesa") != std::string::npos ||
                        name.find("libglapi") != std::string::npos;
    } else if (std::sscanf(line, "Rss: %lf", &kilobytes) == 1) {
      (rendererMapping ? renderer : rest) += kilobytes / 1024;
    }
  }
  std::fclose(maps);
  char text[256];
  std::snprintf(text, sizeof text,
                "resident at the end: %.1f MB, of which the renderer's libraries (LLVM, Mesa's "
                "driver) %.1f MB and the rest (game, music, SDL, heap, GL buffers) %.1f MB",
                renderer + rest, renderer, rest);
  return text;
}

class TimedGameDlg : public CGameDlg {
 public:
  TimedGameDlg(size_t ticks, uint32_t stallMs) : CGameDlg(1920, 1080), ticks_(ticks), stallMs_(stallMs) {}

  void HandleMessage(const plat::Message& msg) override {
    if (msg.kind == plat::MsgKind::Timer && msg.timerId == kTickTimerId) {
      times.push_back(plat::CurrentEventSource().NowMicros());
      if (times.size() == ticks_ / 2 && stallMs_ > 0) plat::Sleep(stallMs_);
      if (times.size() >= ticks_) {
        split = ResidentSplit();
        OnCancel();
        return;
      }
    }
    CGameDlg::HandleMessage(msg);
  }

  std::vector<uint64_t> times;
  std::string split;

 private:
  size_t ticks_;
  uint32_t stallMs_;
};

struct Stats {
  double mean, jitter, worst;
};

Stats PeriodStats(const std::vector<uint64_t>& t, size_t from, size_t to) {
  double sum = 0, squares = 0, worst = 0;
  size_t n = 0;
  for (size_t i = from + 1; i < to; ++i, ++n) {
    double period = (t[i] - t[i - 1]) / 1000.0;
    sum += period;
    squares += period * period;
    worst = std::fmax(worst, std::fabs(period - kTickMs));
  }
  double mean = sum / n;
  return {mean, std::sqrt(std::fmax(squares / n - mean * mean, 0.0)), worst};
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  std::string error;
  if (!plat::Startup(error)) {
    std::fprintf(stderr, "tick_bench: %s\n", error.c_str());
    return 1;
  }
  size_t ticks = static_cast<size_t>(seconds * 1000 / kTickMs);
  const uint32_t stallMs = 250;
  std::vector<uint64_t> times;
  std::string split;
  {
    TimedGameDlg dlg(ticks, stallMs);
    dlg.m_game.m_bTitleScreen = 0;  // play frames, the common case
    dlg.DoModal();
    times = dlg.times;
    split = dlg.split;
  }
  plat::Shutdown();
  if (times.size() < 10) return 1;
  std::printf("peak memory of the running game: %.1f MB (goal < 150 MB)\n", PeakMegabytes());
  std::printf("%s\n", split.c_str());
  size_t half = times.size() / 2;
  Stats before = PeriodStats(times, 0, half);
  Stats after = PeriodStats(times, half + 1, times.size());
  // Drift: where the last tick of each half lands against the 40 ms grid it started on.
  double drift = (times[half - 1] - times[0]) / 1000.0 - (half - 1) * double(kTickMs);
  double stallGap = (times[half] - times[half - 1]) / 1000.0;
  std::printf("ticks: %zu over %.1f s\n", times.size(), (times.back() - times.front()) / 1e6);
  std::printf("mean period: %.3f ms (goal 40.0 +- 0.4)\n", (before.mean + after.mean) / 2);
  std::printf("jitter (std dev): %.3f ms, worst deviation %.3f ms\n",
              std::fmax(before.jitter, after.jitter), std::fmax(before.worst, after.worst));
  std::printf("drift over the first half: %.3f ms\n", drift);
  std::printf("after a %u ms stall: next tick %.1f ms later, ticks made up: %d\n", stallMs,
              stallGap, (times[half + 1] - times[half]) / 1000.0 < kTickMs / 2 ? 1 : 0);
  return 0;
}
