#include <climits>
#include <cstdlib>
#include <string>

#include "game/game.h"
#include "scores/line_file.h"

namespace {

constexpr char kScoreFile[] = "scores.dat";
constexpr size_t kMaxLine = 1023;  // name, TAB and score together

// Reads a score as atoi does (blanks, sign, digits up to anything else; no digits give 0), with
// numbers beyond the int range held at its ends.
int ReadScore(const char* text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// "name<TAB>score", the name cut where the whole line would pass kMaxLine characters.
std::string FormatLine(const ScoreEntry& entry) {
  std::string score = "\t" + std::to_string(entry.nScore);
  return entry.strName.substr(0, kMaxLine - score.size()) + score;
}

}  // namespace

void CGame::ClearScores() {
  for (ScoreEntry& entry : m_scores) {
    entry.strName = kPlaceholderName;
    entry.nScore = 0;
  }
}

void CGame::LoadScores() {
  m_bScoresLoaded = true;
  ClearScores();
  CLineFile file;
  if (!file.Load(kScoreFile)) return;
  for (size_t k = 0; k < 5; ++k) {
    const std::string& line = file.Line(k);
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;  // the entry keeps its cleared values
    m_scores[k].strName = line.substr(0, tab);
    m_scores[k].nScore = ReadScore(line.c_str() + tab + 1);
  }
}

void CGame::SaveScores() {
  CLineFile file;
  file.SetCount(5);
  for (size_t k = 0; k < 5; ++k) file.SetLine(k, FormatLine(m_scores[k]));
  file.Save(kScoreFile);
}
