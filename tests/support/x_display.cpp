/*
 * Runs a private Xvfb server as a child process. It acts on the server's windows by running
 * xdotool and xprop with DISPLAY set to that server, or through a short-lived Xlib connection for
 * focus, close requests and window destruction. Start must succeed first, because every other call
 * uses the display name that Start reads back from the server. Each tool run gets its own scratch
 * folder for its output, which is then read back and parsed.
 */
#include "tests/support/x_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/test_env.h"


XvfbServer::~XvfbServer() {
  // pid_ is 0 before Start and after Crash, so there is no server to stop.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // The server gets five seconds to end after SIGTERM before it is killed outright.
  if (WaitExit(pid_, 5000) < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::ostream& operator<<(std::ostream& out, const WindowGeometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

std::vector<std::string> ScreenOfSize(int width, int height) {
  return {"-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24"};
}

bool XvfbServer::Available() {
  // Both programs are needed: Xvfb for the display, and xdotool for nearly every window action.
  return !ProgramOnPath("Xvfb").empty() && !ProgramOnPath("xdotool").empty();
}

bool XvfbServer::Start(const std::vector<std::string>& extraArgs) {
  // -displayfd lets the server pick a free display and tell us which, with no race against others.
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string xvfb = ProgramOnPath("Xvfb");
  pid_ = fork();
  if (pid_ == 0) {
    // On Linux the kernel sends the server SIGTERM when the process that forked it dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a test that crashed
    close(fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // -noreset: the server would otherwise reset whenever its last client leaves, and a game
    // started at that moment finds no display to connect to.
    std::vector<std::string> args = {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1024x768x24", "-nolisten", "tcp", "-noreset"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(xvfb.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd waiting = {fds[0], POLLIN, 0};
  char c;
  while (poll(&waiting, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return false;
  // Example: the server writes 3 and a newline, so display_ becomes :3.
  display_ = ":" + number;
  return true;
}

std::string XvfbServer::Xdotool(const std::vector<std::string>& args, bool& ok) const {
  ScratchFolder scratch;
  std::vector<std::string> argv = {ProgramOnPath("xdotool")};
  argv.insert(argv.end(), args.begin(), args.end());
  // Standard output and standard error both go to the file, so the returned text can include error
  // messages; only `ok` tells whether xdotool exited with 0.
  ok = RunProgram(argv, {"DISPLAY=" + display_}, scratch.Path(), scratch.Path() / "out") == 0;
  return ReadFile(scratch.Path() / "out");
}

unsigned long XvfbServer::WaitWindow(const std::string& name, int timeoutMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // A do-while loop, so a timeout of 0, as HasWindow passes, still searches once.
  do {
    bool ok = false;
    // The name is anchored with ^ and $ so a window whose title only contains it does not match.
    std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}, ok));
    unsigned long id = 0;
    // Only the first id printed is used.
    if (ok && ids >> id) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

bool XvfbServer::HasWindow(const std::string& name) const { return WaitWindow(name, 0) != 0; }

bool XvfbServer::Key(unsigned long window, const std::string& key) const {
  bool ok = false;
  // --sync waits until the focus has moved, so the key does not go to the window that had the
  // focus before.
  Xdotool({"windowfocus", "--sync", std::to_string(window)}, ok);
  if (ok) Xdotool({"key", key}, ok);
  return ok;
}

bool XvfbServer::Key(const std::string& key) const {
  bool ok = false;
  Xdotool({"key", key}, ok);
  return ok;
}

std::vector<unsigned long> XvfbServer::Windows(const std::string& name) const {
  bool ok = false;
  std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}, ok));
  std::vector<unsigned long> windows;
  // No match and an xdotool failure both give an empty list.
  for (unsigned long id = 0; ids >> id;) windows.push_back(id);
  return windows;
}

std::string XvfbServer::Property(unsigned long window, const std::string& name) const {
  ScratchFolder scratch;
  const fs::path out = scratch.Path() / "out";
  if (RunProgram({"/usr/bin/xprop", "-id", std::to_string(window), name}, {"DISPLAY=" + display_},
                 scratch.Path(), out) != 0) {
    return "";
  }
  return ReadFile(out);
}

bool XvfbServer::Click(unsigned long window, double fx, double fy) const {
  WindowGeometry geometry;
  if (!Geometry(window, geometry)) return false;
  bool ok = false;
  // The fractions are scaled to pixels inside the window and truncated: 0.5 and 0.25 on a 640x480
  // window click at 320, 120 from the window's corner.
  Xdotool({"mousemove", "--sync", "--window", std::to_string(window),
           std::to_string(static_cast<int>(fx * geometry.width)),
           std::to_string(static_cast<int>(fy * geometry.height)), "click", "1"},
          ok);
  return ok;
}

bool XvfbServer::Geometry(unsigned long window, WindowGeometry& out) const {
  bool ok = false;
  std::istringstream shell(Xdotool({"getwindowgeometry", "--shell", std::to_string(window)}, ok));
  // The fields are reset first, so any field that is not printed stays 0 and makes the result
  // false.
  out = WindowGeometry();
  for (std::string line; std::getline(shell, line);) {
    auto value = [&line](const char* name, int& to) {
      std::string prefix = std::string(name) + "=";
      // rfind at position 0 checks for the prefix only at the start of the line, so the line
      // WIDTH=640 sets width to 640.
      if (line.rfind(prefix, 0) == 0) to = std::stoi(line.substr(prefix.size()));
    };
    value("X", out.x);
    value("Y", out.y);
    value("WIDTH", out.width);
    value("HEIGHT", out.height);
  }
  return ok && out.width > 0 && out.height > 0;
}

bool XvfbServer::Resize(unsigned long window, int width, int height) const {
  bool ok = false;
  Xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(width),
           std::to_string(height)},
          ok);
  return ok;
}

namespace {
// Set by NoteXError and read after XSync; RequestClose and DestroyWindow both use it.
bool g_xError = false;
// Xlib's default handler ends the process; a window gone by now is a test failure, not a crash.
int NoteXError(::Display*, XErrorEvent*) {
  g_xError = true;
  return 0;
}
}  // namespace

unsigned long XvfbServer::Focus() const {
  ::Display* display = XOpenDisplay(display_.c_str());
  if (!display) return 0;
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display, &focus, &revertTo);
  XCloseDisplay(display);
  return focus;
}

bool XvfbServer::RequestClose(unsigned long window) const {
  ::Display* display = XOpenDisplay(display_.c_str());
  if (!display) return false;
  g_xError = false;
  // The handler is swapped in only for this exchange and put back after the display is closed.
  auto previous = XSetErrorHandler(NoteXError);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the event goes to the client that owns the window, as a window
  // manager's close box sends it.
  bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  // XSync makes the server answer before the connection closes, so an error about a missing window
  // reaches NoteXError.
  XSync(display, False);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return sent && !g_xError;
}

bool XvfbServer::DestroyWindow(unsigned long window) const {
  ::Display* display = XOpenDisplay(display_.c_str());
  if (!display) return false;
  g_xError = false;
  auto previous = XSetErrorHandler(NoteXError);
  XDestroyWindow(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return !g_xError;
}

void XvfbServer::Crash() {
  if (pid_ <= 0) return;
  // Unlike the destructor, this sends no SIGTERM first; the server is reaped and pid_ is cleared,
  // so the destructor later does nothing.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}
