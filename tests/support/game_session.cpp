/*
 * Runs the built game as a separate process on a private X server. The constructor copies the game
 * folder named by BOOMVALE_GAME_DIR into scratch, leaving out its score file, and starts the
 * server. Start launches the game and waits for its window, and xdotool sends the input. Screens
 * are recognised by polling screenshots, taken with ImageMagick's import as P6 PPM or read
 * straight from the X server, for colours at known rectangles. Ready reports whether the server
 * and the game folder were there and the server started.
 */
#include "tests/support/game_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <fstream>

namespace {

// An empty path, when the variable is unset, makes the constructor stop before copying anything.
fs::path BuiltGame() {
  const char* dir = std::getenv("BOOMVALE_GAME_DIR");
  return dir ? fs::path(dir) : fs::path();
}

}  // namespace

// Three bytes per pixel, rows of `width`: (2, 1) in a 1024-wide shot starts at (1024 + 2) * 3 =
// 3078.
Screenshot::Pixel Screenshot::At(int x, int y) const {
  size_t i = (size_t(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// The rectangle is half-open (x1 and y1 excluded) and clipped to the picture, so an empty
// Screenshot never matches anything.
bool Screenshot::Has(int x0, int y0, int x1, int y1, Pixel colour, int tolerance) const {
  for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
      Pixel p = At(x, y);
      if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
          std::abs(p.b - colour.b) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

bool PlayScreen(const Screenshot& shot) { return shot.Has(874, 74, 1024, 104, {0, 255, 0}); }

// Both yellow bands must be found, not just one of them.
bool GameOverScreen(const Screenshot& shot) {
  return shot.Has(362, 24, 600, 54, {255, 255, 0}) && shot.Has(362, 324, 800, 354, {255, 255, 0});
}

bool BannerShown(const Screenshot& shot) { return shot.Has(412, 166, 530, 196, {0, 255, 255}); }

// scratch_ is declared before folder_, so its path exists when folder_ is initialised. On the
// early return ready_ stays false.
GameSession::GameSession(const std::vector<std::string>& serverArgs)
    : folder_(scratch_.Path() / "game") {
  if (!XvfbServer::Available() || BuiltGame().empty()) return;
  fs::copy(BuiltGame(), folder_, fs::copy_options::recursive);
  // Removed so that each session starts with no saved scores.
  fs::remove(folder_ / "scores.dat");
  ready_ = x_.Start(serverArgs);
}

GameSession::~GameSession() {
  // A timeout of 0 only asks whether the game has already ended. If it has not, it is killed and
  // reaped.
  if (pid_ > 0 && ::WaitExit(pid_, 0) < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

unsigned long GameSession::Start() {
  StartOn({"DISPLAY=" + x_.Display()});
  window_ = x_.WaitWindow("Boomvale", 30000);
  return window_;
}

void GameSession::StartOn(const std::vector<std::string>& displayEnv) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + scratch_.Path().string()};
  env.insert(env.end(), displayEnv.begin(), displayEnv.end());
  bool audioChosen = false;
  // rfind at position 0 is a prefix test. The dummy driver is added only when extraEnv chooses
  // none, and extraEnv's entries come after the defaults.
  for (const std::string& entry : extraEnv) audioChosen |= entry.rfind("SDL_AUDIODRIVER=", 0) == 0;
  if (!audioChosen) env.push_back("SDL_AUDIODRIVER=dummy");
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  pid_ = Spawn({(folder_ / "Boomvale").string()}, env, folder_, scratch_.Path() / "game.log");
}

// xdotool is looked up on PATH and gets only the private display. The call succeeds only on exit
// code 0.
bool GameSession::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {ProgramOnPath("xdotool")};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, {"DISPLAY=" + x_.Display()}, scratch_.Path()) == 0;
}

bool GameSession::KeyDown(const std::string& key) const { return Xdotool({"keydown", key}); }
bool GameSession::KeyUp(const std::string& key) const { return Xdotool({"keyup", key}); }
bool GameSession::Key(const std::string& key) const { return Xdotool({"key", key}); }
bool GameSession::Type(const std::string& text) const {
  // A 60 ms delay between keystrokes.
  return Xdotool({"type", "--delay", "60", text});
}

// import writes the root window as an 8-bit PPM. When `savePath` is given, convert also copies it
// there.
Screenshot GameSession::Shot(const std::string& savePath) const {
  Screenshot shot;
  fs::path ppm = scratch_.Path() / "shot.ppm";
  RunProgram({"/usr/bin/import", "-window", "root", "-depth", "8", ppm.string()}, {"DISPLAY=" + x_.Display()},
             scratch_.Path());
  if (!savePath.empty()) {
    RunProgram({"/usr/bin/convert", ppm.string(), fs::absolute(savePath).string()}, {}, scratch_.Path());
  }
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> shot.width >> shot.height >> maxValue;
  // Consumes the single whitespace byte between the maximum value and the binary rows.
  in.get();
  // Any header other than P6 with a maximum of 255 yields an empty Screenshot.
  if (magic != "P6" || maxValue != 255) return Screenshot();
  shot.rgb.resize(size_t(shot.width) * shot.height * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  return shot;
}

// Opens its own connection and reads pixel by pixel. If the display cannot be opened or the image
// cannot be read, the Screenshot is empty.
Screenshot GameSession::ShotOf(const WindowGeometry& area) const {
  Screenshot shot;
  ::Display* display = XOpenDisplay(x_.Display().c_str());
  if (!display) return shot;
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                            AllPlanes, ZPixmap);
  if (image) {
    shot.width = area.width;
    shot.height = area.height;
    shot.rgb.reserve(size_t(area.width) * area.height * 3);
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);  // 24-bit TrueColor: 0xRRGGBB
        // Shifts of 16, 8 and 0 take red, green and blue out of 0xRRGGBB, in the order the
        // Screenshot stores them.
        for (int shift : {16, 8, 0}) shot.rgb.push_back(static_cast<unsigned char>(pixel >> shift));
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return shot;
}

bool GameSession::WaitFor(const std::function<bool(const Screenshot&)>& seen, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The do-while takes at least one screenshot even with a timeout of 0, with 100 ms between
  // tries.
  do {
    if (seen(Shot())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool GameSession::ReachNameEntry() {
  // Space starts the next life from the title; the bomb dropped on the spot ends it. The last
  // life's loss opens the box after the game's one-second pause: each round waits long enough for
  // it that the next round's Space never lands in the box as a typed blank.
  for (int round = 0; round < 30; ++round) {
    Key("space");
    KeyDown("Control_L");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    KeyUp("Control_L");
    // WaitWindow returns a nonzero id once the name box exists. After 30 rounds without it the
    // attempt fails.
    if (x_.WaitWindow("Enter Your Name", 5000) != 0) return true;
  }
  return false;
}

// False when no game runs or kill fails.
bool GameSession::Signal(int sig) const { return pid_ > 0 && kill(pid_, sig) == 0; }

int GameSession::WaitExit(int timeoutMs) {
  int code = ::WaitExit(pid_, timeoutMs);
  // The pid is cleared only once the game has exited, so the destructor does not kill a process
  // that has already been reaped.
  if (code >= 0) pid_ = 0;
  return code;
}

std::string GameSession::Log() const { return ReadFile(scratch_.Path() / "game.log"); }
