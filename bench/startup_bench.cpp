// Start-up: the time from exec of a fresh process to the game's first presented frame, with the
// game folder's assets, in a 1920 x 1080 window. Runs itself as the child so that loading the
// program counts.
//
// Usage: startup_bench [runs]   (from the game folder; SDL_VIDEODRIVER=offscreen or a display)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/game_dlg.h"
#include "platform/gl_window.h"

namespace {

// Milliseconds on the system-wide steady clock, comparable between parent and child.
double NowMs() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(since).count();
}

// The child: the game's own start-up, ended right after its first frame is presented.
class FirstFrameDlg : public CGameDlg {
 public:
  FirstFrameDlg() : CGameDlg(1920, 1080) {}
  void HandleMessage(const plat::Message& msg) override {
    CGameDlg::HandleMessage(msg);
    if (msg.kind == plat::MsgKind::Timer && !done) {
      done = true;
      std::printf("%.3f\n", NowMs());
      std::fflush(stdout);
      OnCancel();
    }
  }
  bool done = false;
};

int Child() {
  std::string error;
  if (!plat::Startup(error)) return 1;
  {
    FirstFrameDlg dlg;
    dlg.DoModal();
  }
  plat::Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return Child();
  int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  std::vector<double> times;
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
    char buffer[64] = {};
    ssize_t length = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    waitpid(pid, nullptr, 0);
    if (length <= 0) {
      std::fprintf(stderr, "startup_bench: the game did not present a frame\n");
      return 1;
    }
    times.push_back(std::atof(buffer) - start);
  }
  std::sort(times.begin(), times.end());
  std::printf("start-up to first frame: median %.1f ms, min %.1f ms, max %.1f ms over %d runs "
              "(goal < 250 ms)\n",
              times[times.size() / 2], times.front(), times.back(), runs);
  return 0;
}
