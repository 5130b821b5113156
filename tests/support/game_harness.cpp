/*
 * Sets up the platform once per process with a scripted event source, then builds each game window
 * fresh: the constructor resets program-wide state, lets the test change the scratch folder, and
 * only then creates the dialog. Key input goes straight to the dialog's message handler, and Tick
 * moves the virtual clock forward before each timer message. Pixel and SaveFrame read the GL back
 * buffer, whose rows run bottom-up, and turn them into top-down coordinates.
 */
#include "tests/support/game_harness.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actors/random_fraction.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/startup.h"

namespace testing_support {

namespace {
// Not owning: after SetEventSource the platform holds the source, and this pointer is set only
// once, so later StartPlatform calls keep the same scripted clock.
ScriptedEventSource* g_events = nullptr;

// `context` is the recorder's vector; only the caption and the texts of each dialog are copied.
void Record(const plat::DialogTemplate& dlg, void* context) {
  ShownDialog shown{dlg.caption, {}};
  for (const auto& text : dlg.texts) shown.texts.push_back(text.text);
  static_cast<std::vector<ShownDialog>*>(context)->push_back(shown);
}
}  // namespace

// The source is installed only on the first call, but Startup runs on every call and its result is
// returned.
bool StartPlatform() {
  if (!g_events) {
    auto source = std::make_unique<ScriptedEventSource>();
    g_events = source.get();
    plat::SetEventSource(std::move(source));
  }
  std::string error;
  return plat::Startup(error);
}

ScriptedEventSource& Events() {
  StartPlatform();
  return *g_events;
}

DialogRecorder::DialogRecorder() { plat::SetDialogObserver(Record, &shown_); }
DialogRecorder::~DialogRecorder() { plat::SetDialogObserver(nullptr, nullptr); }

// Called before the test's prepare step and before the window exists, so no state left over from
// an earlier test reaches the new game.
void ResetProgramState() {
  g_nHeldKeys = 0;
  g_bBombReady = 1;
  g_nBombCooldown = 0;
  g_bSliding = 0;
  g_nJumpDir = 1;
  g_nBob = 0;
  g_nBobStep = 1;
  ResetGameRand();  // the sequence of a generator that is never seeded
}

GameHarness::GameHarness() : GameHarness(Options()) {}

// Members are built in declaration order, so folder_ exists before prepare runs, and recorder_ is
// observing before Create, so dialogs shown at startup are recorded.
GameHarness::GameHarness(const Options& options) : folder_(options.withAssets) {
  StartPlatform();
  ResetProgramState();
  if (options.prepare) options.prepare(folder_.Path());
  dlg_ = std::make_unique<CGameDlg>(options.width, options.height);
  dlg_->Create();
}

GameHarness::~GameHarness() { Close(); }

void GameHarness::KeyDown(int key, bool repeat) {
  plat::Message msg;
  msg.kind = plat::MsgKind::KeyDown;
  msg.window = dlg_->m_hWnd;
  msg.key = key;
  msg.repeat = repeat;
  dlg_->HandleMessage(msg);
}

void GameHarness::KeyUp(int key) {
  plat::Message msg;
  msg.kind = plat::MsgKind::KeyUp;
  msg.window = dlg_->m_hWnd;
  msg.key = key;
  dlg_->HandleMessage(msg);
}

void GameHarness::Press(int key) {
  KeyDown(key);
  KeyUp(key);
}

// The clock moves by kTickMs * 1000 before each timer message, so the game sees time pass between
// ticks.
void GameHarness::Tick(int count) {
  for (int i = 0; i < count; ++i) {
    Events().Advance(kTickMs * 1000);
    dlg_->OnTimer(kTickTimerId);
  }
}

// Resetting the pointer makes a second call do nothing, so the destructor may follow an explicit
// Close.
void GameHarness::Close() {
  if (!dlg_) return;
  dlg_.reset();
}

// GL counts rows from the bottom: on a 768-high window, y = 0 reads row 767. Alignment 1 packs the
// single pixel without padding.
Rgb GameHarness::Pixel(int x, int y) {
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, Game().m_nHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

void GameHarness::SaveFrame(const std::string& path) {
  int w = Game().m_nWidth, hgt = Game().m_nHeight;
  // RGBA, the one format every GL reads back, WebGL too.
  std::vector<unsigned char> rgba(size_t(w) * hgt * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, hgt, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fprintf(file, "P6\n%d %d\n255\n", w, hgt);
  // PPM rows run top first, so the GL rows are read from the last one, and 3 of each pixel's 4
  // bytes are written, which drops alpha.
  for (int y = hgt - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) std::fwrite(&rgba[(size_t(y) * w + x) * 4], 1, 3, file);
  }
  std::fclose(file);
}

}  // namespace testing_support
