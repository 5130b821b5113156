// The removal itself, on real folders: what goes, in which order, and everything that must stay.
#include "uninstall/removal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/test_env.h"
#include "uninstall/game_files.h"

namespace {

// The uninstaller's own list of the game's files, in the order it removes them.
const std::vector<const char*>& Listed() { return uninst::kGameFiles; }

// Each test gets a game folder from MakeFakeGame plus scores.dat, a menu folder with three
// entries, and a Desktop with two shortcuts. Remove reports one Removal per path it tried.
class RemovalTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  fs::path root = scratch.Path();
  fs::path work = root / "game";
  fs::path programs = root / "applications";
  fs::path menu = programs / "Boomvale";
  fs::path desktop = root / "Desktop";

  void SetUp() override {
    MakeFakeGame(work);
    WriteFile(work / "scores.dat", "Ann\t90\n");
    for (const char* name : {"Boomvale.desktop", "BoomvaleUninst.desktop", "Quillfen.desktop"}) {
      WriteFile(menu / name);
    }
    WriteFile(desktop / "Boomvale.desktop");
    WriteFile(desktop / "Quillfen.desktop");
  }

  std::vector<uninst::Removal> Remove() {
    return uninst::RemoveGame(work.string(), programs.string(), desktop.string());
  }

  static std::vector<std::string> Paths(const std::vector<uninst::Removal>& removals) {
    std::vector<std::string> paths;
    for (const auto& r : removals) paths.push_back(r.path);
    return paths;
  }

  // This is the order RemoveGame must follow: game files in list order, then the menu entries,
  // then the menu folder once it is empty, then the Desktop shortcuts. That is Listed().size() + 6
  // paths in all.
  std::vector<std::string> AllPaths() const {
    std::vector<std::string> paths;
    for (const char* name : Listed()) paths.push_back((work / name).string());
    for (const char* name : {"Boomvale.desktop", "BoomvaleUninst.desktop", "Quillfen.desktop"}) {
      paths.push_back((menu / name).string());
    }
    paths.push_back(menu.string());
    paths.push_back((desktop / "Boomvale.desktop").string());
    paths.push_back((desktop / "Quillfen.desktop").string());
    return paths;
  }
};

TEST_F(RemovalTest, RemovesFilesMenuFolderAndShortcutsInOrder) {
  auto removals = Remove();
  EXPECT_EQ(Paths(removals), AllPaths());
  for (const auto& r : removals) EXPECT_TRUE(r.removed) << r.path;
  // BoomvaleUninst is not in the list, so it is the only file left.
  EXPECT_EQ(ListFolder(work), std::vector<std::string>{"BoomvaleUninst"});
  EXPECT_TRUE(ListFolder(programs).empty());
  EXPECT_TRUE(ListFolder(desktop).empty());
}

TEST_F(RemovalTest, SecondRunTriesEverythingAgainAndFindsNothing) {
  Remove();
  // A second run reports the same paths in the same order, each with removed false, rather than
  // skipping what is already gone.
  auto removals = Remove();
  EXPECT_EQ(Paths(removals), AllPaths());
  for (const auto& r : removals) EXPECT_FALSE(r.removed) << r.path;
}

TEST_F(RemovalTest, FilesBeyondTheListStay) {
  const std::vector<std::string> extras = {"Boomvale.exe", "BoomvaleUninst", "notes.txt",
                                           "scores.dat.bak", "tunedeck.dll"};
  for (const auto& name : extras) WriteFile(work / name);
  Remove();
  EXPECT_EQ(ListFolder(work), extras);
}

// Only files of a listed name go. A directory of that name stays, even an empty one.
TEST_F(RemovalTest, DirectoryNamedLikeAGameFileStaysEvenWhenEmpty) {
  fs::remove(work / "Hero.bmp");
  fs::create_directory(work / "Hero.bmp");
  Remove();
  EXPECT_TRUE(fs::is_directory(work / "Hero.bmp"));
}

TEST_F(RemovalTest, MenuFolderHoldingAnythingElseStaysAndDesktopEntriesStillGo) {
  WriteFile(menu / "Readme.desktop");
  auto removals = Remove();
  EXPECT_EQ(ListFolder(menu), std::vector<std::string>{"Readme.desktop"});
  // With N listed names, the entries sit at N to N+2, so N+3 is the menu folder. Readme.desktop
  // keeps it from being removed, yet the shortcuts after it are still tried.
  EXPECT_EQ(removals[Listed().size() + 3].path, menu.string());
  EXPECT_FALSE(removals[Listed().size() + 3].removed);
  EXPECT_TRUE(ListFolder(desktop).empty());
}

TEST_F(RemovalTest, WorkingFolderIsTheOnlyPlaceGameFilesGoFrom) {
  fs::path other = root / "elsewhere";
  fs::create_directories(other);
  uninst::RemoveGame(other.string(), programs.string(), desktop.string());
  // Nothing in the working folder was touched: every listed file is still there, plus
  // BoomvaleUninst.
  EXPECT_EQ(ListFolder(work).size(), Listed().size() + 1);
}

TEST_F(RemovalTest, LocationsNotFoundAreNotLookedInto) {
  // Empty strings mean the locations were not found, so only the game files are tried.
  auto removals = uninst::RemoveGame(work.string(), "", "");
  EXPECT_EQ(removals.size(), Listed().size());
  EXPECT_EQ(ListFolder(menu).size(), 3u);
  EXPECT_EQ(ListFolder(desktop).size(), 2u);
}

TEST_F(RemovalTest, UnreadWorkingFolderRemovesNoGameFile) {
  auto removals = uninst::RemoveGame("", programs.string(), desktop.string());
  // Six is the three menu entries, the menu folder and the two shortcuts; no game file is tried.
  EXPECT_EQ(removals.size(), 6u);
  EXPECT_EQ(ListFolder(work).size(), Listed().size() + 1);
}

TEST_F(RemovalTest, LinksGoButNeverWhatTheyPointTo) {
  fs::path outside = root / "outside";
  WriteFile(outside / "picture");
  WriteFile(outside / "entry");
  // The linked menu folder's target holds files of the game's entry names: none of them goes.
  for (const char* name : {"Other.desktop", "Boomvale.desktop", "BoomvaleUninst.desktop",
                           "Quillfen.desktop"})
    WriteFile(outside / "menu" / name);
  fs::remove(work / "board.bmp");
  fs::create_symlink(outside / "picture", work / "board.bmp");
  fs::remove(desktop / "Boomvale.desktop");
  fs::create_symlink(outside / "entry", desktop / "Boomvale.desktop");
  fs::remove_all(menu);
  // The menu folder is now a link. Removal must drop the link itself and leave the target's files
  // alone, even those named like the game's entries.
  fs::create_directory_symlink(outside / "menu", menu);

  Remove();
  EXPECT_FALSE(Exists(work / "board.bmp"));
  EXPECT_FALSE(Exists(desktop / "Boomvale.desktop"));
  EXPECT_FALSE(Exists(menu));
  EXPECT_EQ(ListFolder(outside), (std::vector<std::string>{"entry", "menu", "picture"}));
  EXPECT_EQ(ListFolder(outside / "menu"),
            (std::vector<std::string>{"Boomvale.desktop", "BoomvaleUninst.desktop",
                                      "Other.desktop", "Quillfen.desktop"}));
}

// A working folder of exactly `length` characters under `root`.
fs::path FolderOfLength(const fs::path& root, size_t length) {
  // The function appends "/" plus up to 100 'd's at a time, leaving one character for the next
  // slash. For a root of 30 and a length of 244 it adds 100, 100 and then 11 characters. If the
  // path is one short, it appends "x" instead, since a slash alone would leave an empty part.
  std::string path = root.string();
  while (path.size() < length) {
    size_t part = std::min<size_t>(100, length - path.size() - 1);
    if (part == 0) {  // one character short: lengthen the last part instead
      path += "x";
      break;
    }
    path += "/" + std::string(part, 'd');
  }
  fs::create_directories(path);
  return path;
}

TEST_F(RemovalTest, PathsThatWouldNotFitTheBufferAreSkipped) {
  // The longest game file name is "libtunedeck.so" (14): a folder of 244 fits everything.
  for (size_t length : {244u, 245u, 250u, 251u, 258u, 259u, 400u}) {
    SCOPED_TRACE(length);
    ScratchFolder deep;
    fs::path folder = FolderOfLength(deep.Path(), length);
    ASSERT_EQ(folder.string().size(), length);
    MakeFakeGame(folder);

    auto removals = uninst::RemoveGame(folder.string(), "", "");
    std::vector<std::string> expected;
    for (const char* name : Listed()) {
      std::string path = folder.string() + "/" + name;
      // Folder, slash and name must fit in 259 characters. At 245, "libtunedeck.so" needs 245+1+14
      // = 260, so it is skipped, is not reported and stays on disk. scores.dat was never written
      // into this folder, so it is the only skipped name not checked for.
      if (path.size() <= 259) {
        expected.push_back(path);
      } else if (std::string(name) != "scores.dat") {
        EXPECT_TRUE(Exists(path)) << name;
      }
    }
    EXPECT_EQ(Paths(removals), expected);
  }
}

}  // namespace
