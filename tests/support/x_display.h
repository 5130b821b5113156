// A private Xvfb server for end-to-end runs, and the desktop actions the tests perform on it.
#pragma once

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;  // the client area, on the root window
};
// "WIDTHxHEIGHT+X+Y", for the assertions' messages.
std::ostream& operator<<(std::ostream& out, const WindowGeometry& g);

// XvfbServer::Start's arguments for a 24-bit screen of `width` x `height` (a later -screen
// replaces the server's default one).
std::vector<std::string> ScreenOfSize(int width, int height);

class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();  // always stops the server

  static bool Available();
  // Starts Xvfb on a free display of 1024 x 768 x 24, with `extraArgs` (e.g. "-extension", "GLX",
  // or "-screen", "0", "1280x1024x24" for another size); false when it does not come up.
  bool Start(const std::vector<std::string>& extraArgs = {});
  const std::string& Display() const { return display_; }  // ":N"

  // The id of the first window whose name is exactly `name`, waiting up to `timeoutMs`; 0 if none.
  unsigned long WaitWindow(const std::string& name, int timeoutMs) const;
  bool HasWindow(const std::string& name) const;
  // Keyboard focus to `window`, then the key pressed and released (xdotool key names).
  bool Key(unsigned long window, const std::string& key) const;
  // The key pressed and released wherever the server sends it, as a player's keyboard would.
  bool Key(const std::string& key) const;
  std::vector<unsigned long> Windows(const std::string& name) const;  // shown, named exactly so
  int CountWindows(const std::string& name) const { return static_cast<int>(Windows(name).size()); }
  // What xprop prints for the window's property `name` ("" when it could not be read).
  std::string Property(unsigned long window, const std::string& name) const;
  // A left click at a point given as fractions of the window's width and height.
  bool Click(unsigned long window, double fx, double fy) const;
  // Where the window is and how big, as the X server has it; false when that cannot be read.
  bool Geometry(unsigned long window, WindowGeometry& out) const;
  // The window that has the keyboard focus (PointerRoot is 1, None 0).
  unsigned long Focus() const;
  // What a window manager does when the player drags the window's frame.
  bool Resize(unsigned long window, int width, int height) const;
  // What the window manager's close box sends: WM_DELETE_WINDOW.
  bool RequestClose(unsigned long window) const;
  // What a window manager may do instead: destroy the window outright (XDestroyWindow).
  bool DestroyWindow(unsigned long window) const;
  // The server dies at once (SIGKILL), under every client it has.
  void Crash();

 private:
  std::string Xdotool(const std::vector<std::string>& args, bool& ok) const;

  pid_t pid_ = 0;
  std::string display_;
};
