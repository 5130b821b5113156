// Feeds arbitrary bytes to the score loader as the score file, then checks that what it read
// survives a save and a second load.
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_names.h"
#include "fuzz/fuzz_files.h"
#include "game/game.h"

namespace {

constexpr size_t kMaxLine = 1023;

bool Fits(const ScoreEntry& entry) {
  return entry.strName.size() + 1 + std::to_string(entry.nScore).size() <= kMaxLine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game reads and writes its score file in its working folder: give it a scratch folder in
  // memory, so that the saves cost nothing.
  EnterScratchFolder(names::kScoreFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInputFile(names::kScoreFile, data, size);
  CGame game;
  game.LoadScores();
  ScoreEntry first[5];
  for (int k = 0; k < 5; ++k) first[k] = game.m_scores[k];
  game.SaveScores();
  game.LoadScores();
  for (int k = 0; k < 5; ++k) {
    const ScoreEntry& again = game.m_scores[k];
    if (Fits(first[k]) && (again.strName != first[k].strName || again.nScore != first[k].nScore))
      __builtin_trap();
  }
  return 0;
}
