#include "scores/score_changes.h"

void ScoreChanges::Cleared() {
  m_cleared = true;
  m_entries.clear();
}

void ScoreChanges::Replay(ScoreTable& table) const {
  if (m_cleared) ClearTable(table);
  for (const ScoreEntry& entry : m_entries) {
    const int k = PlaceOf(table, entry.nScore);
    if (k < 0) continue;
    MakeRoom(table, k);
    table[k] = entry;
  }
}
