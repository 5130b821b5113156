// The whole game played with a pad alone, on the real clock and the desktop's event source: start,
// bomb, jump, lose every life, start again, and leave the About box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game_dlg.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/startup.h"
#include "tests/platform/virtual_input.h"
#include "tests/support/game_harness.h"

namespace {

// The main window, noting when the About box that F1 opened has closed again.
class WatchedGameDlg : public CGameDlg {
 public:
  WatchedGameDlg() : CGameDlg(640, 480) {}
  void HandleMessage(const plat::Message& msg) override {
    CGameDlg::HandleMessage(msg);
    if (msg.kind == plat::MsgKind::KeyDown && msg.key == plat::VK_F1) aboutClosed = true;
  }
  bool aboutClosed = false;
};

// Plays the pad from a 40 ms timer of its own, which keeps running inside every dialog.
class PadPlayer : public plat::MessageHandler {
 public:
  enum Step { kStart, kBomb, kJump, kLoseAllLives, kStartAgain, kAboutBox, kDone };

  PadPlayer(WatchedGameDlg& dlg, VirtualPad& pad) : dlg_(dlg), game_(dlg.m_game), pad_(pad) {
    id_ = plat::RegisterWindow(this);
    plat::SetTimer(id_, 1, 40);
  }
  ~PadPlayer() { plat::UnregisterWindow(id_); }

  void HandleMessage(const plat::Message& msg) override {
    if (msg.kind != plat::MsgKind::Timer || step == kDone) return;
    if (++ticks_ > kGiveUpTicks) return Finish();
    const bool even = ticks_ % 2 == 0;
    switch (step) {
      case kStart:
        pad_.Button(SDL_CONTROLLER_BUTTON_START, even);
        if (!game_.m_bTitleScreen) Next(kBomb);
        break;
      case kBomb:
        pad_.Button(SDL_CONTROLLER_BUTTON_A, true);
        if (game_.m_bombs.Count() > 0) Next(kJump);
        break;
      case kJump:
        pad_.Button(SDL_CONTROLLER_BUTTON_B, true);
        if (game_.m_hero.m_bJumping) Next(kLoseAllLives);
        break;
      // Backing away from its own bombs into their fragments; Start after each death.
      case kLoseAllLives:
        pad_.Button(SDL_CONTROLLER_BUTTON_A, true);
        pad_.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
        pad_.Button(SDL_CONTROLLER_BUTTON_START, even && game_.m_bTitleScreen);
        if (game_.m_bGameOver) Next(kStartAgain);
        break;
      case kStartAgain:  // A confirms a name entry if the score asks for one, Start starts
        pad_.Button(SDL_CONTROLLER_BUTTON_A, ticks_ % 4 == 0);
        pad_.Button(SDL_CONTROLLER_BUTTON_START, ticks_ % 4 == 2);
        if (!game_.m_bGameOver && !game_.m_bTitleScreen) Next(kAboutBox);
        break;
      case kAboutBox:
        if (ticks_ == stepTick_ + 1) {
          PushKey(SDLK_F1, true);
          PushKey(SDLK_F1, false);
        }
        pad_.Button(SDL_CONTROLLER_BUTTON_A, ticks_ == stepTick_ + 5);
        if (dlg_.aboutClosed) Finish();
        break;
      case kDone:
        break;
    }
  }

  Step step = kStart;

 private:
  static constexpr int kGiveUpTicks = 4000;  // some minutes of play: the pad is not working

  void Next(Step next) {
    pad_.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad_.Button(SDL_CONTROLLER_BUTTON_B, false);
    pad_.Button(SDL_CONTROLLER_BUTTON_START, false);
    pad_.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    step = next;
    stepTick_ = ticks_;
  }
  // Ends the game's loop; Escape too, for an About box the pad failed to close.
  void Finish() {
    if (step == kAboutBox && !dlg_.aboutClosed) PushKey(SDLK_ESCAPE, true);
    if (step == kAboutBox && dlg_.aboutClosed) step = kDone;
    plat::EndModal(dlg_.m_hWnd, 0);
  }

  WatchedGameDlg& dlg_;
  CGame& game_;
  VirtualPad& pad_;
  plat::WindowId id_ = 0;
  int ticks_ = 0;
  int stepTick_ = 0;
};

TEST(PadAlone, PlaysLosesStartsAgainAndLeavesTheAboutBox) {
  testing_support::ScratchFolder folder(true);
  // A missing picture would stop the start-up at a message box, before the pad plays.
  ASSERT_TRUE(std::ifstream(folder.File("wood.bmp")).good()) << "no game folder to copy";
  std::string error;
  ASSERT_TRUE(plat::Startup(error)) << error;
  {
    testing_support::DialogRecorder dialogs;
    WatchedGameDlg dlg;
    ASSERT_TRUE(dlg.Create());
    VirtualPad pad;
    PadPlayer player(dlg, pad);
    plat::RunModalLoop(dlg.m_hWnd);
    EXPECT_EQ(player.step, PadPlayer::kDone) << "stuck at step " << player.step;
    EXPECT_EQ(dlg.m_game.m_nLives, 3);
    bool aboutShown = false;
    for (const auto& shown : dialogs.Shown()) aboutShown |= shown.caption.rfind("About", 0) == 0;
    EXPECT_TRUE(aboutShown);
    dlg.Destroy();
  }
}

}  // namespace
