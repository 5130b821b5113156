// Start-up: the time from exec of a fresh process to the game's first presented frame, with the
// game folder's assets, in a 1920 x 1080 window, and how it splits into the start-up's stages.
// Runs itself as the child so that loading the program counts.
//
// Usage: startup_bench [runs]   (from the game folder; SDL_VIDEODRIVER=offscreen or a display)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_dlg.h"
#include "game/startup_stages.h"
#include "platform/startup.h"

namespace {

// Milliseconds on the system-wide steady clock, comparable between parent and child.
double NowMs() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(since).count();
}

// The child reports each stage as "<ms since the epoch of the steady clock> <stage>" on a line.
void Report(const char* stage) { std::printf("%.3f %s\n", NowMs(), stage); }

// The child: the game's own start-up, ended right after its first frame is presented.
class FirstFrameDlg : public CGameDlg {
 public:
  FirstFrameDlg() : CGameDlg(1920, 1080) {}
  void HandleMessage(const plat::Message& msg) override {
    const bool first = msg.kind == plat::MsgKind::Timer && !done;
    if (first) Report("first tick arrived (the wait for the timer)");
    CGameDlg::HandleMessage(msg);
    if (first) {
      done = true;
      Report("first frame presented");
      OnCancel();
    }
  }
  bool done = false;
};

int Child() {
  Report("program loaded");
  SetStageRecorder(Report);
  std::string error;
  if (!plat::Startup(error)) return 1;
  Report("display open");
  {
    FirstFrameDlg dlg;
    dlg.DoModal();
  }
  std::fflush(stdout);
  plat::Shutdown();
  return 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return Child();
  int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  std::vector<double> times;
  // Each stage's own time (since the stage before it), in the order the stages came.
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> stageTimes;
  for (int i = 0; i < runs; ++i) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    double start = NowMs();
    pid_t pid = fork();
    if (pid == 0) {
      dup2(pipeFds[1], 1);
      execl("/proc/self/exe", argv[0], "--child", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t length; (length = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
      output.append(buffer, static_cast<size_t>(length));
    }
    close(pipeFds[0]);
    waitpid(pid, nullptr, 0);
    std::istringstream lines(output);
    double previous = start, at = 0;
    bool presented = false;
    for (std::string stage; lines >> at && std::getline(lines >> std::ws, stage);) {
      if (stageTimes.find(stage) == stageTimes.end()) order.push_back(stage);
      stageTimes[stage].push_back(at - previous);
      previous = at;
      presented = stage == "first frame presented";
    }
    if (!presented) {
      std::fprintf(stderr, "startup_bench: the game did not present a frame\n");
      return 1;
    }
    times.push_back(previous - start);
  }
  std::sort(times.begin(), times.end());
  std::printf("start-up to first frame: median %.1f ms, min %.1f ms, max %.1f ms over %d runs "
              "(goal < 250 ms)\n",
              times[times.size() / 2], times.front(), times.back(), runs);
  std::printf("\nstages, each the median of its own time since the stage before it:\n");
  for (const std::string& stage : order) {
    std::printf("  %7.1f ms  %s\n", Median(stageTimes[stage]), stage.c_str());
  }
  return 0;
}
