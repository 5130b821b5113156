#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "file_names.h"
#include "game/game.h"
#include "platform/application_name.h"
#include "platform/exit_hook.h"
#include "scores/line_file.h"

namespace {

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

// The table `file`'s lines hold: the first five, each "name<TAB>score". A missing line, or one
// without a TAB, leaves its entry cleared.
void ReadTable(const CLineFile& file, ScoreTable& table) {
  ClearTable(table);
  for (size_t k = 0; k < 5; ++k) {
    const std::string& line = file.Line(k);
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    table[k].strName = line.substr(0, tab);
    table[k].nScore = ReadScore(line.c_str() + tab + 1);
  }
}

}  // namespace

void CGame::ClearScores() {
  ClearTable(m_scores);
  m_scoreChanges.Cleared();
  plat::ExitHookWorkChanged();
}

void CGame::LoadScores() {
  m_bScoresLoaded = true;
  m_scoreChanges = {};
  CLineFile file;
  file.Load(names::kScoreFile);
  ReadTable(file, m_scores);
}

// Another game in the same folder may have saved since the table was read: `changes` are made
// again on the table as the file holds it now, so that neither game's entries are lost. With no
// other game, that gives this run's table. False, told on the standard error, when nothing was
// saved.
bool CGame::StoreScoreChanges(const ScoreChanges& changes, ScoreTable& saved) {
  const auto edit = [&changes, &saved](CLineFile& file) {
    ReadTable(file, saved);
    changes.Replay(saved);
    file.SetCount(5);
    for (size_t k = 0; k < 5; ++k) file.SetLine(k, FormatLine(saved[k]));
  };
  std::string failure;
  if (CLineFile().Update(names::kScoreFile, edit, failure)) return true;
  std::fprintf(stderr, "%s: the score table could not be saved: %s\n",
               plat::ApplicationName().c_str(), failure.c_str());
  return false;
}

void CGame::SaveScores() {
  ScoreTable saved;
  if (!StoreScoreChanges(m_scoreChanges, saved)) return;
  // The changes are in the file now: a later save must not make them again.
  std::copy(std::begin(saved), std::end(saved), std::begin(m_scores));
  m_scoreChanges = {};
}

void CGame::SaveScoresWhileTyping(const ScoreEntry& entry) {
  ScoreChanges changes = m_scoreChanges;
  changes.Entered(entry);
  ScoreTable saved;
  if (!StoreScoreChanges(changes, saved)) return;
  // The table on the screen keeps the place open until the box closes.
  m_scoreChanges = {};
  m_scoreChanges.StoredWhileTyping(entry);
}
