#include "platform/quit_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace plat {
namespace {

volatile std::sig_atomic_t g_signalled = 0;
int g_pipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int) {
  g_signalled = 1;
  const int saved = errno;
  const char byte = 1;
  // A full pipe already wakes every waiter: the byte may be dropped.
  [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void CatchQuitSignals() {
  if (g_pipe[0] >= 0) return;
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // The terminal the game was started from closing (or a session ending) is a request to end.
  sigaction(SIGHUP, &action, nullptr);
}

bool QuitSignalled() { return g_signalled != 0; }

int QuitSignalFd() { return g_pipe[0]; }

}  // namespace plat
