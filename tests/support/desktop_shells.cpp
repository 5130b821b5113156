#include "tests/support/desktop_shells.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

const char* const kOpenbox = "/usr/bin/openbox";
const char* const kWeston = "/usr/bin/weston";
const char* const kSocket = "wayland-boomvale";

bool PollFor(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (WaitExit(pid, 5000) < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = 0;
}

}  // namespace

Openbox::~Openbox() { Stop(pid_); }

bool Openbox::Available() { return access(kOpenbox, X_OK) == 0; }

bool Openbox::Start(const XvfbServer& x, const fs::path& home) {
  env_ = {"PATH=/usr/bin:/bin", "HOME=" + home.string(), "DISPLAY=" + x.Display()};
  home_ = home;
  pid_ = Spawn({kOpenbox, "--sm-disable"}, env_, home, home / "openbox.log");
  return PollFor([&] { return !CheckWindow().empty(); }, 15000);
}

// The id of the window the root's _NET_SUPPORTING_WM_CHECK names, "" without one.
std::string Openbox::CheckWindow() const {
  const fs::path out = home_ / "wm-check";
  RunProgram({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, env_, home_, out);
  const std::string said = ReadFile(out);
  const size_t hash = said.find("window id # ");
  return hash == std::string::npos ? "" : said.substr(hash + 12, said.find('\n', hash) - hash - 12);
}

bool Openbox::End(int signal) {
  if (pid_ <= 0) return false;
  const std::string check = CheckWindow();
  kill(pid_, signal);
  Stop(pid_);
  // A killed manager leaves the root's property behind: its window is what goes.
  return PollFor([&] {
    return RunProgram({"/usr/bin/xwininfo", "-id", check}, env_, home_, home_ / "wm-gone") != 0;
  }, 15000);
}

NestedWeston::~NestedWeston() { Stop(pid_); }

bool NestedWeston::Available() { return access(kWeston, X_OK) == 0; }

bool NestedWeston::Start(const XvfbServer& x, int width, int height, const fs::path& scratch) {
  // weston refuses a runtime folder that others may enter.
  runtime_ = scratch / "runtime";
  fs::create_directories(runtime_);
  chmod(runtime_.c_str(), 0700);
  log_ = scratch / "weston.log";
  // The pixman renderer: the output is the clients' pixels as they are, at no cost of its own GL.
  // No idle time: the shell would otherwise fade the output out while a slow test runs.
  pid_ = Spawn({kWeston, "--backend=x11-backend.so", "--shell=desktop-shell.so", "--use-pixman",
                "--width=" + std::to_string(width), "--height=" + std::to_string(height),
                "--socket=" + std::string(kSocket), "--idle-time=0", "--no-config"},
               {"PATH=/usr/bin:/bin", "HOME=" + scratch.string(), "DISPLAY=" + x.Display(),
                "XDG_RUNTIME_DIR=" + runtime_.string()},
               scratch, log_);
  return PollFor([&] { return fs::exists(runtime_ / kSocket); }, 15000);
}

std::vector<std::string> NestedWeston::ClientEnv() const {
  return {"XDG_RUNTIME_DIR=" + runtime_.string(), std::string("WAYLAND_DISPLAY=") + kSocket,
          "SDL_VIDEODRIVER=wayland"};
}

std::string NestedWeston::Log() const { return ReadFile(log_); }
