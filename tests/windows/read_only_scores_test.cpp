// Windows keeps a read-only "scores.dat" as it is: the save fails and the old table stays, and no
// temporary file is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scores/line_file.h"
#include "tests/scores/score_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyScoreFile, StaysAsItIs) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << score_files::kOld;
  fs::permissions("scores.dat", fs::perms::owner_write, fs::perm_options::remove);
  CLineFile file;
  file.SetCount(5);
  for (size_t k = 0; k < 5; ++k) file.SetLine(k, "New\t" + std::to_string(k));
  EXPECT_FALSE(file.Save("scores.dat"));
  EXPECT_EQ(score_files::Read("scores.dat"), score_files::kOld);
  EXPECT_FALSE(fs::exists("scores.dat.new"));
  fs::permissions("scores.dat", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
