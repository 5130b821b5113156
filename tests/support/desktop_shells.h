// Desktops that place windows themselves, run on a private Xvfb: the openbox window manager, and
// weston (a Wayland compositor with its desktop shell and panel) nested in the X server through its
// x11 back end, its output a window over the whole screen.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/test_env.h"
#include "tests/support/x_display.h"

class Openbox {
 public:
  Openbox() = default;
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;
  ~Openbox();  // stops it

  static bool Available();
  // Starts it on `x` with `home` for its settings, and waits until it manages the screen (its
  // EWMH check window is on the root); false when it does not come up.
  bool Start(const XvfbServer& x, const fs::path& home);
  // Ends it mid-session with `signal` (SIGKILL: it can tidy nothing up) and waits until the X
  // server has let go of it (its EWMH check window is gone); false when that does not happen.
  bool End(int signal);

 private:
  std::string CheckWindow() const;

  pid_t pid_ = 0;
  std::vector<std::string> env_;
  fs::path home_;
};

class NestedWeston {
 public:
  NestedWeston() = default;
  NestedWeston(const NestedWeston&) = delete;
  NestedWeston& operator=(const NestedWeston&) = delete;
  ~NestedWeston();  // stops it, and with it the shell's programs

  static bool Available();
  // Starts weston with an output of `width` x `height` (the whole of `x`'s screen) and a private
  // runtime folder under `scratch`, and waits until it takes clients (its shell's panel may come
  // later); false when it does not.
  bool Start(const XvfbServer& x, int width, int height, const fs::path& scratch);
  // The environment a program needs to be its client: no X display, only the compositor's.
  std::vector<std::string> ClientEnv() const;
  std::string Log() const;

 private:
  pid_t pid_ = 0;
  fs::path runtime_;
  fs::path log_;
};
