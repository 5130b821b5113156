// One run of the built game on a private X server, from a copy of the game folder.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_env.h"
#include "tests/support/x_display.h"

struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  struct Pixel {
    int r, g, b;
  };
  Pixel At(int x, int y) const;
  // True when some pixel of the rectangle is within `tolerance` of (r, g, b) on every channel.
  bool Has(int x0, int y0, int x1, int y1, Pixel colour, int tolerance = 0) const;
};

// The screens, told apart by the colours only they show at their known places (1024 x 768).
bool PlayScreen(const Screenshot& shot);      // the green "Enemies: %d"
bool GameOverScreen(const Screenshot& shot);  // "The Best:" and the hint under the table, yellow
// The level banner "Level %d" in cyan, from (412, 192).
bool BannerShown(const Screenshot& shot);

class GameSession {
 public:
  // `serverArgs` go to the private X server (e.g. "-extension", "GLX" for one without GL).
  explicit GameSession(const std::vector<std::string>& serverArgs = {});
  ~GameSession();  // kills the game if it still runs

  bool Ready() const { return ready_; }
  const fs::path& Folder() const { return folder_; }
  // Environment entries added to the game's own (e.g. "SDL_AUDIODRIVER=disk").
  std::vector<std::string> extraEnv;

  // Starts the game and waits for its window; 0 when it did not appear.
  unsigned long Start();
  // Starts the game on the display `displayEnv` names (a nested Wayland compositor's) instead of
  // the X server, waiting for nothing.
  void StartOn(const std::vector<std::string>& displayEnv);
  bool KeyDown(const std::string& key) const;
  bool KeyUp(const std::string& key) const;
  bool Key(const std::string& key) const;  // press and release
  bool Type(const std::string& text) const;
  Screenshot Shot(const std::string& savePath = {}) const;
  // The part `area` of the screen, read from the X server itself: ImageMagick refuses a screen
  // over 16,384 pixels wide or tall.
  Screenshot ShotOf(const WindowGeometry& area) const;
  // Polls screenshots until `seen` holds (true) or `timeoutMs` has passed (false).
  bool WaitFor(const std::function<bool(const Screenshot&)>& seen, int timeoutMs) const;
  // Plays until a final score asks for a name (each life ends under the hero's own bomb); false
  // when the name entry did not show.
  bool ReachNameEntry();
  bool Signal(int sig) const;
  pid_t Pid() const { return pid_; }
  // The exit code, or -1 when the game has not ended within `timeoutMs`.
  int WaitExit(int timeoutMs);
  std::string Log() const;
  const XvfbServer& X() const { return x_; }
  XvfbServer& X() { return x_; }
  unsigned long Window() const { return window_; }
  const fs::path& Scratch() const { return scratch_.Path(); }

 private:
  bool Xdotool(const std::vector<std::string>& args) const;

  ScratchFolder scratch_;
  fs::path folder_;
  XvfbServer x_;
  bool ready_ = false;
  pid_t pid_ = 0;
  unsigned long window_ = 0;
};
