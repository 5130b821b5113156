/*
 * Records entries and clearings so that Replay can redo them on a freshly read table: each entry
 * either overwrites the entry it replaces or ranks in anew.
 */
#include "scores/score_changes.h"

#include <algorithm>
#include <iterator>
#include <utility>

void ScoreChanges::Entered(const ScoreEntry& entry) {
  // The pending while-typing entry goes to this entry alone, and is reset so that no later entry
  // replaces it.
  m_entries.push_back({entry, std::exchange(m_typed, std::nullopt)});
}

void ScoreChanges::Cleared() {
  m_cleared = true;
  m_entries.clear();
  m_typed.reset();
}

void ScoreChanges::Replay(ScoreTable& table) const {
  if (m_cleared) ClearTable(table);
  for (const Entry& change : m_entries) {
    ScoreEntry* const end = std::end(table);
    ScoreEntry* const stored = change.replaces ? std::find(table, end, *change.replaces) : end;
    if (stored != end) {
      *stored = change.entry;
      continue;
    }
    const int k = PlaceOf(table, change.entry.nScore);
    if (k < 0) continue;
    MakeRoom(table, k);
    table[k] = change.entry;
  }
}
