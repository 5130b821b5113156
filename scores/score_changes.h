// What this run did to the score table since it was read: a clearing, and the entries made since.
// A save makes the same changes again on the table as the file holds it then, so that what another
// game in the same folder saved meanwhile stays.
#pragma once

#include <vector>

#include "scores/score_table.h"

class ScoreChanges {
 public:
  // A new entry took its place in the table.
  void Entered(const ScoreEntry& entry) { m_entries.push_back(entry); }
  // The table was cleared: what was entered before is gone with it.
  void Cleared();
  // Makes the changes on `table`, in order; each entry goes where its score ranks there (nowhere
  // when it beats none).
  void Replay(ScoreTable& table) const;

 private:
  bool m_cleared = false;
  std::vector<ScoreEntry> m_entries;
};
