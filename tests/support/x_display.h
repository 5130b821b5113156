// A private Xvfb server for end-to-end runs, and the desktop actions the tests perform on it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;  // the client area, on the root window
};

class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();  // always stops the server

  static bool Available();
  // Starts Xvfb on a free display of `screen` (width x height x depth); false when it does not come up.
  bool Start(const std::string& screen = "1024x768x24");
  const std::string& Display() const { return display_; }  // ":N"

  // The id of the first window whose name is exactly `name`, waiting up to `timeoutMs`; 0 if none.
  unsigned long WaitWindow(const std::string& name, int timeoutMs) const;
  bool HasWindow(const std::string& name) const;
  // Keyboard focus to `window`, then the key pressed and released (xdotool key names).
  bool Key(unsigned long window, const std::string& key) const;
  // A left click at a point given as fractions of the window's width and height.
  bool Click(unsigned long window, double fx, double fy) const;
  // Where the window is and how big, as the X server has it; false when that cannot be read.
  bool Geometry(unsigned long window, WindowGeometry& out) const;
  // What a window manager does when the player drags the window's frame.
  bool Resize(unsigned long window, int width, int height) const;
  // What the window manager's close box sends: WM_DELETE_WINDOW.
  bool RequestClose(unsigned long window) const;

 private:
  std::string Xdotool(const std::vector<std::string>& args, bool& ok) const;

  pid_t pid_ = 0;
  std::string display_;
};
