// Windows keeps a read-only "scores.dat" as it is: the save fails and the old table stays, and no
// temporary file is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scores/score_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyScoreFile, StaysAsItIs) {
  testing_support::ScratchFolder folder(false);
  std::ofstream("scores.dat", std::ios::binary) << score_files::kOld;
  fs::permissions("scores.dat", fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(score_files::SaveTable("New"));
  EXPECT_EQ(score_files::Read("scores.dat"), score_files::kOld);
  EXPECT_FALSE(fs::exists("scores.dat.new"));
  fs::permissions("scores.dat", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
