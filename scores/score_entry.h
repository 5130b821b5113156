// One row of the score table.
#pragma once

#include <string>

struct ScoreEntry {
  std::string strName;  // Windows-1252 bytes, exactly as typed or read
  int nScore = 0;

  bool operator==(const ScoreEntry& other) const {
    return strName == other.strName && nScore == other.nScore;
  }
};

// The name of every entry of a cleared table.
inline constexpr char kPlaceholderName[] = "Nobody";
