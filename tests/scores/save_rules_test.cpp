// A save of the score file keeps the file's own rules: its links and who may write it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scores/line_file.h"
#include "tests/scores/score_files.h"
#include "tests/support/game_harness.h"

namespace {

namespace fs = std::filesystem;

using score_files::kOld;
using score_files::Read;

std::string Table(const std::string& name) {
  std::string table;
  for (int k = 0; k < 5; ++k) table += name + "\t" + std::to_string(k) + "\r\n";
  return table;
}

bool Save(const std::string& name) {
  CLineFile file;
  file.SetCount(5);
  for (size_t k = 0; k < 5; ++k) file.SetLine(k, name + "\t" + std::to_string(k));
  return file.Save("scores.dat");
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(ScoreSaveRules, ALinkedFileIsSavedToItsTargetAndStaysALink) {
  testing_support::ScratchFolder folder(false);
  fs::create_directory("shared");
  std::ofstream("shared/real.dat", std::ios::binary) << kOld;
  fs::create_symlink("shared/real.dat", "scores.dat");

  ASSERT_TRUE(Save("New"));
  EXPECT_TRUE(fs::is_symlink("scores.dat"));
  EXPECT_EQ(fs::read_symlink("scores.dat"), "shared/real.dat");
  EXPECT_EQ(Read("shared/real.dat"), Table("New"));
  EXPECT_EQ(Names(folder.Path()).size(), 2u);  // the link and its folder
  EXPECT_EQ(Names("shared"), std::vector<std::string>{"real.dat"});
}

// A shared install: the player may write the score file but create nothing in its folder, even
// where a writable temporary file was left there.
TEST(ScoreSaveRules, AWritableFileInAFolderThatTakesNoNewFileIsSavedInPlace) {
  testing::FLAGS_gtest_death_test_style = "fast";
  for (bool leftoverTemp : {false, true}) {
    SCOPED_TRACE(leftoverTemp ? "with a leftover temporary file" : "alone");
    testing_support::ScratchFolder folder(false);
    std::ofstream("scores.dat", std::ios::binary) << kOld << "and a longer tail than the new table";
    fs::permissions("scores.dat", static_cast<fs::perms>(0666));
    std::vector<std::string> names = {"scores.dat"};
    if (leftoverTemp) {
      std::ofstream("scores.dat.new", std::ios::binary) << kOld;
      fs::permissions("scores.dat.new", static_cast<fs::perms>(0666));
      names.push_back("scores.dat.new");
    }
    fs::permissions(folder.Path(), static_cast<fs::perms>(0555));

    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
          _exit(Save("New") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(Read("scores.dat"), Table("New"));
    std::vector<std::string> left = Names(folder.Path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, names);
  }
}

TEST(ScoreSaveRules, SomethingThatIsNoRegularFileIsLeftAlone) {
  testing_support::ScratchFolder folder(false);
  ASSERT_EQ(mkfifo("scores.dat", 0600), 0);
  EXPECT_FALSE(Save("New"));
  struct stat info;
  ASSERT_EQ(lstat("scores.dat", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"scores.dat"});
}

}  // namespace
