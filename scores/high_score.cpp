#include <functional>
#include <string>
#include <utility>

#include "game/game.h"
#include "platform/dialogs.h"
#include "platform/exit_hook.h"
#include "scores/name_dlg.h"

void CGame::EnterHighScore() {
  const int score = m_nScore;
  const int k = PlaceOf(m_scores, score);
  if (k < 0) return;
  MakeRoom(m_scores, k);

  // Ticks keep running inside the dialog and show the table as moved so far.
  CNameDlg dlg;
  // The entry with the name the box leaves, as text on one line, noted for the save.
  auto enter = [this, k, score](const std::string& typed) {
    const std::string name = NameText(typed);
    m_scores[k] = {name.empty() ? "SuperHero" : name, score};
    m_scoreChanges.Entered(m_scores[k]);
  };
  // Should the display go away while the box is open, the entry is saved with the name typed so
  // far, not lost with the place it was given: the player never cancelled.
  std::function<void()> previous;
  previous = plat::SetExitHook([&enter, &previous] {
    enter(plat::TypedSoFar());
    if (previous) previous();
  });
  dlg.DoModal();
  plat::SetExitHook(std::move(previous));
  enter(dlg.m_strName);
}
