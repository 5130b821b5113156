// One row of the score table.
#pragma once

#include <string>

struct ScoreEntry {
  std::string strName;  // Windows-1252 bytes, exactly as typed or read
  int nScore = 0;
};
