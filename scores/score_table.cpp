#include "scores/score_table.h"

#include "platform/cp1252.h"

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

// A tab would end the name in scores.dat and make what follows the score, a line break would start
// a line of its own: such bytes are left out rather than made blanks, so that a line end pasted
// along with a name leaves no trailing blank behind.
std::string NameText(const std::string& typed) {
  std::string name;
  for (char c : typed) {
    const char32_t code = plat::Cp1252ToUnicode(static_cast<unsigned char>(c));
    if (code >= 0x20 && code != 0x7F) name += c;
  }
  return name;
}
