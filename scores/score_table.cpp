#include "scores/score_table.h"

int PlaceOf(const ScoreTable& table, int score) {
  for (int k = 0; k < 5; ++k)
    if (table[k].nScore < score) return k;
  return -1;
}

void MakeRoom(ScoreTable& table, int index) {
  for (int i = 4; i > index; --i) table[i] = table[i - 1];
}

void ClearTable(ScoreTable& table) {
  for (ScoreEntry& entry : table) entry = {kPlaceholderName, 0};
}
