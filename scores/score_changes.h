// What this run did to the score table since it was read: a clearing, and the entries made since.
// A save makes the same changes again on the table as the file holds it then, so that what another
// game in the same folder saved meanwhile stays.
#pragma once

#include <optional>
#include <vector>

#include "scores/score_table.h"

class ScoreChanges {
 public:
  // A new entry took its place in the table. It takes the place of the entry a save stored while
  // its name was still being typed, if there was one.
  void Entered(const ScoreEntry& entry);
  // The table was cleared: what was entered before is gone with it.
  void Cleared();
  // A save stored `entry` while its name was still being typed (a browser page that was hidden
  // with the name box open): the entry made when the box closes replaces it.
  void StoredWhileTyping(const ScoreEntry& entry) { m_typed = entry; }
  // Makes the changes on `table`, in order; each entry goes where its score ranks there (nowhere
  // when it beats none), or where the entry it replaces stands.
  void Replay(ScoreTable& table) const;

 private:
  struct Entry {
    ScoreEntry entry;
    std::optional<ScoreEntry> replaces;
  };
  bool m_cleared = false;
  std::vector<Entry> m_entries;
  std::optional<ScoreEntry> m_typed;
};
