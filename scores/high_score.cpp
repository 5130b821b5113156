#include <functional>
#include <utility>

#include "game/game.h"
#include "platform/dialogs.h"
#include "platform/exit_hook.h"
#include "scores/name_dlg.h"

void CGame::EnterHighScore() {
  const int score = m_nScore;
  int k = 0;
  while (k < 5 && m_scores[k].nScore >= score) ++k;  // ties stay above the new entry
  if (k == 5) return;
  for (int i = 4; i > k; --i) m_scores[i] = m_scores[i - 1];

  // Ticks keep running inside the dialog and show the table as moved so far.
  CNameDlg dlg;
  // Should the display go away while the box is open, the entry is saved with the name typed so
  // far, not lost with the place it was given: the player never cancelled.
  std::function<void()> previous;
  previous = plat::SetExitHook([this, k, score, &previous] {
    const std::string typed = plat::TypedSoFar();
    m_scores[k].nScore = score;
    m_scores[k].strName = typed.empty() ? "SuperHero" : typed;
    if (previous) previous();
  });
  dlg.DoModal();
  plat::SetExitHook(std::move(previous));
  m_scores[k].nScore = score;
  m_scores[k].strName = dlg.m_strName.empty() ? "SuperHero" : dlg.m_strName;
}
