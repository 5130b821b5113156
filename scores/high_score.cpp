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
  // The entry with the name the box leaves, as text on one line.
  const auto entry = [score](const std::string& typed) {
    const std::string name = NameText(typed);
    return ScoreEntry{name.empty() ? "SuperHero" : name, score};
  };
  // The entry with the name the box leaves, noted for the save.
  auto enter = [this, k, &entry](const std::string& name) {
    m_scores[k] = entry(name);
    m_scoreChanges.Entered(m_scores[k]);
    plat::ExitHookWorkChanged();
  };
  // Should the game be ended for the player while the box is open, the entry is saved with the
  // name typed so far, not lost with the place it was given: the player never cancelled. A page
  // that is only hidden keeps that name in the file until the box closes.
  plat::ExitHook previous;
  previous = plat::SetExitHook([this, &enter, &entry, &previous](bool ending) {
    if (!ending) {
      SaveScoresWhileTyping(entry(plat::TypedSoFar()));
      return;
    }
    enter(plat::TypedSoFar());
    if (previous) previous(ending);
  });
  dlg.DoModal();
  plat::SetExitHook(std::move(previous));
  enter(dlg.m_strName);
}
