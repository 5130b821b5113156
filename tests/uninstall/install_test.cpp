// scripts/install.sh in a temporary HOME, and the removal undoing it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_env.h"
#include "uninstall/removal.h"
#include "uninstall/user_folders.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

// Shell lengths count characters in a UTF-8 locale.
std::vector<std::string> Utf8(std::vector<std::string> env) {
  // The list is taken by value, so the caller's environment stays as it was. The locale is
  // appended after whatever the caller put in.
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

// Each test gets a fresh scratch root holding a fake built game at root/build-game and a HOME at
// root/home. Install runs the real script with only the environment the test passes, so nothing
// from the runner's own environment reaches it.
class InstallTest : public ::testing::Test {
 protected:
  // Desktop is made up front because the script only puts shortcuts into a Desktop folder that
  // already exists; WithoutADesktopFolderNoneIsMadeAndRemovalLeavesNothing removes it to test the
  // other case.
  void SetUp() override {
    MakeFakeGame(game);
    fs::create_directories(home / "Desktop");
  }

  // Only PATH and HOME are set. withXdg adds the data and config homes under root, which both the
  // script and uninst::ProgramsFolder/DesktopFolder read, so the two can be checked against each
  // other.
  std::vector<std::string> Env(bool withXdg) const {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home.string()};
    if (withXdg) {
      env.push_back("XDG_DATA_HOME=" + (root / "data").string());
      env.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    }
    return env;
  }

  // Runs bash on the script with --from set to the fake build, followed by the test's arguments,
  // usually the destination folder. Output goes to root/install.log and the exit status is
  // returned; a relative destination such as "boomvale" lands under root.
  int Install(const std::vector<std::string>& env, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/bin/bash", SourceDir() + "/scripts/install.sh", "--from",
                                     game.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, env, root, root / "install.log");
  }

  // scratch must stay declared before root, game and home. Members are initialized in declaration
  // order, and root reads scratch.Path().
  ScratchFolder scratch;
  fs::path root = scratch.Path();
  fs::path game = root / "build-game";
  fs::path home = root / "home";
};

// With no destination argument the game goes under ~/.local/share. The menu gets three entries,
// but the Desktop gets only two, since there is no uninstaller shortcut there.
TEST_F(InstallTest, DefaultsInstallUnderHomeAndRemovalLeavesOnlyTheUninstaller) {
  ASSERT_EQ(Install(Env(false), {}), 0) << ReadFile(root / "install.log");
  fs::path dest = home / ".local/share/Boomvale";
  fs::path menu = home / ".local/share/applications/Boomvale";
  EXPECT_EQ(
      ListFolder(menu),
      (std::vector<std::string>{"Boomvale.desktop", "BoomvaleUninst.desktop", "Quillfen.desktop"}));
  EXPECT_EQ(ListFolder(home / "Desktop"),
            (std::vector<std::string>{"Boomvale.desktop", "Quillfen.desktop"}));
  std::string log = ReadFile(root / "install.log");
  EXPECT_NE(log.find("./Boomvale\n"), std::string::npos) << log;
  EXPECT_NE(log.find("./BoomvaleUninst\n"), std::string::npos) << log;

  // scores.dat is in the uninstaller's list and goes with the game. my-notes.txt is not in the
  // list, so it stays, as does the uninstaller itself.
  WriteFile(dest / "scores.dat", "Ann\t90\n");
  WriteFile(dest / "my-notes.txt");
  // nullptr for the XDG values makes both folders follow HOME alone, matching the Env(false) the
  // install ran with.
  uninst::RemoveGame(dest.string(), uninst::ProgramsFolder(home.c_str(), nullptr),
                     uninst::DesktopFolder(home.c_str(), nullptr));
  EXPECT_EQ(ListFolder(dest),
            (std::vector<std::string>{"BoomvaleUninst", "my-notes.txt"}));
  EXPECT_FALSE(Exists(menu));
  EXPECT_TRUE(ListFolder(home / "Desktop").empty());
}

// The destination holds a space. Exec quotes the program path, while Path, TryExec and Icon carry
// it bare; the uninstaller gets a menu entry but no Desktop shortcut.
TEST_F(InstallTest, EntriesStartTheProgramsInTheInstalledFolder) {
  fs::path dest = root / "Games" / "Boom vale";
  ASSERT_EQ(Install(Env(false), {dest.string()}), 0) << ReadFile(root / "install.log");
  fs::path menu = home / ".local/share/applications/Boomvale";
  const std::pair<fs::path, std::string> launchers[] = {
      {menu / "Boomvale.desktop", "Boomvale"},
      {menu / "BoomvaleUninst.desktop", "BoomvaleUninst"},
      {home / "Desktop/Boomvale.desktop", "Boomvale"},
  };
  for (const auto& [entry, program] : launchers) {
    SCOPED_TRACE(entry.string());
    std::string text = ReadFile(entry);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"" + (dest / program).string() + "\"\n"), std::string::npos);
    EXPECT_NE(text.find("\nPath=" + dest.string() + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nTryExec=" + (dest / program).string() + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=" + (dest / "Boomvale.png").string() + "\n"), std::string::npos);
    // Docks group the game's window, whose class is the program's name, with its entry.
    EXPECT_NE(text.find("\nStartupWMClass=" + program + "\n"), std::string::npos);
  }
  for (const auto& link : {menu / "Quillfen.desktop", home / "Desktop/Quillfen.desktop"}) {
    std::string text = ReadFile(link);
    EXPECT_NE(text.find("Type=Link\n"), std::string::npos);
    // Quillfen entries are links to the folder: the space becomes %20, and a trailing slash marks
    // the target as a folder.
    EXPECT_NE(text.find("\nURL=file://" + (root / "Games/Boom%20vale/").string() + "\n"),
              std::string::npos)
        << text;
  }
  EXPECT_EQ(ReadFile(dest / "Boomvale.png"), ReadFile(game / "Boomvale.png"));
}

// Every entry is valid as menus read them, whatever the folder's name holds; the game is in the
// menu's Games section, its uninstaller with the tools that remove software.
TEST_F(InstallTest, EntriesAreValidDesktopEntries) {
  // The folder name holds double quotes, $HOME, backticks, a backslash and non-ASCII letters,
  // which are characters a desktop entry must escape or that a shell would expand.
  fs::path dest = root / "Spiele \"Nr. 1\" $HOME `x` back\\slash \u00e9t\u00e9";
  ASSERT_EQ(Install(Utf8(Env(false)), {dest.string()}), 0) << ReadFile(root / "install.log");
  fs::path menu = home / ".local/share/applications/Boomvale";
  for (const fs::path& entry : {menu / "Boomvale.desktop", menu / "BoomvaleUninst.desktop",
                                menu / "Quillfen.desktop", home / "Desktop/Boomvale.desktop",
                                home / "Desktop/Quillfen.desktop"}) {
    SCOPED_TRACE(entry.string());
    EXPECT_EQ(RunProgram({"/usr/bin/desktop-file-validate", entry.string()}, {"PATH=/usr/bin:/bin"},
                         root, root / "validate.log"),
              0);
    // An empty validator log means no warnings either, not only a zero exit.
    EXPECT_EQ(ReadFile(root / "validate.log"), "");
  }
  EXPECT_NE(ReadFile(menu / "Boomvale.desktop").find("\nCategories=Game;ArcadeGame;\n"),
            std::string::npos);
  EXPECT_NE(ReadFile(menu / "BoomvaleUninst.desktop").find("\nCategories=Settings;PackageManager;\n"),
            std::string::npos);
}

TEST_F(InstallTest, FollowsTheXdgLocationsTheUninstallerUses) {
  // user-dirs.dirs under XDG_CONFIG_HOME moves the desktop to $HOME/Schreibtisch. The script and
  // uninst::DesktopFolder must both resolve it there for removal to find the shortcuts.
  WriteFile(root / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  fs::create_directories(home / "Schreibtisch");
  fs::path dest = root / "boomvale";
  ASSERT_EQ(Install(Env(true), {dest.string()}), 0) << ReadFile(root / "install.log");
  std::string programs = uninst::ProgramsFolder(home.c_str(), (root / "data").c_str());
  std::string desktop = uninst::DesktopFolder(home.c_str(), (root / "config").c_str());
  EXPECT_EQ(programs, (root / "data/applications").string());
  EXPECT_EQ(desktop, (home / "Schreibtisch").string());
  EXPECT_EQ(ListFolder(fs::path(programs) / "Boomvale").size(), 3u);
  EXPECT_EQ(ListFolder(desktop).size(), 2u);

  uninst::RemoveGame(dest.string(), programs, desktop);
  // The programs folder ends empty, so the Boomvale menu subfolder itself went, not only its three
  // entries.
  EXPECT_TRUE(ListFolder(programs).empty());
  EXPECT_TRUE(ListFolder(desktop).empty());
  EXPECT_EQ(ListFolder(dest), (std::vector<std::string>{"BoomvaleUninst"}));
}

// Every case must fail before anything is written. The log holds the case's message, and no
// ~/.local, no destination and no Desktop entry is left behind.
TEST_F(InstallTest, RefusesWhatTheUninstallerCouldNotUndo) {
  const struct {
    const char* why;
    std::vector<std::string> env;
    std::string dest;
    bool built;
    std::string message;
  } cases[] = {
      {"no HOME", {"PATH=/usr/bin:/bin"}, (root / "dest").string(), true, "HOME is not set"},
      {"install folder too long", Env(false), (root / std::string(240, 'd')).string(), true,
       "too long"},
      // 120 characters, but 240 bytes: the uninstaller counts bytes.
      {"install folder too long in bytes", Utf8(Env(false)), (root / Repeat("\u00e9", 120)).string(),
       true, "too long"},
      {"a % in the install folder", Env(false), (root / "100%").string(), true, "holds a %"},
      // Latin-1 "café": menu entries are UTF-8 and cannot name it.
      {"an install folder not in UTF-8", Utf8(Env(false)), (root / "caf\xe9").string(), true,
       "not valid UTF-8"},
      {"game not built", Env(false), (root / "dest").string(), false, "no built game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    MakeFakeGame(game);
    // Only the "game not built" case takes away the built uninstaller; every other case runs
    // against MakeFakeGame's whole build.
    if (!c.built) fs::remove(game / "BoomvaleUninst");
    EXPECT_NE(Install(c.env, {c.dest}), 0);
    EXPECT_NE(ReadFile(root / "install.log").find(c.message), std::string::npos)
        << ReadFile(root / "install.log");
    // Checks that nothing was half-installed before the refusal.
    EXPECT_FALSE(Exists(home / ".local"));
    EXPECT_FALSE(Exists(c.dest));
    EXPECT_TRUE(ListFolder(home / "Desktop").empty());
  }
}

// The uninstaller would delete a file of the game's names with the game: a folder holding one is
// refused, and the message names it, unless one of the game's programs is there already.
TEST_F(InstallTest, AFolderHoldingAFileOfTheGamesNamesIsRefusedUnlessTheGameIsThere) {
  fs::path dest = root / "Pictures";
  // Each shipped name in turn sits in a player's folder next to holiday.jpg. Both dest and
  // ~/.local are wiped first because the program and uninstaller rounds do install.
  for (const auto& file : ShippedFiles()) {
    SCOPED_TRACE(file.name);
    fs::remove_all(dest);
    fs::remove_all(home / ".local");
    WriteFile(dest / file.name, "mine");
    WriteFile(dest / "holiday.jpg", "mine");
    // A program or the uninstaller being present is taken as an earlier install of the game, so
    // installing over it is allowed.
    const bool gameThere = file.kind == "program" || file.kind == "uninstaller";
    EXPECT_EQ(Install(Env(false), {dest.string()}) == 0, gameThere);
    if (gameThere) continue;
    std::string log = ReadFile(root / "install.log");
    EXPECT_NE(log.find((dest / file.name).string() + " is in the way"), std::string::npos) << log;
    std::vector<std::string> kept = {file.name, "holiday.jpg"};
    std::sort(kept.begin(), kept.end());
    // The refusal touches nothing: both player files stay, and the clashing one keeps its own
    // contents.
    EXPECT_EQ(ListFolder(dest), kept);
    EXPECT_EQ(ReadFile(dest / file.name), "mine");
    EXPECT_FALSE(Exists(home / ".local"));
  }
}

// After an uninstall the folder holds the uninstaller: installing there again works.
TEST_F(InstallTest, InstallsAgainWhereAnUninstallLeftTheUninstaller) {
  fs::path dest = root / "boomvale";
  ASSERT_EQ(Install(Env(false), {dest.string()}), 0) << ReadFile(root / "install.log");
  uninst::RemoveGame(dest.string(), uninst::ProgramsFolder(home.c_str(), nullptr),
                     uninst::DesktopFolder(home.c_str(), nullptr));
  ASSERT_EQ(ListFolder(dest), (std::vector<std::string>{"BoomvaleUninst"}));
  ASSERT_EQ(Install(Env(false), {dest.string()}), 0) << ReadFile(root / "install.log");
  // The count equals the shipped list, so the reinstall added every file around the kept
  // uninstaller.
  EXPECT_EQ(ListFolder(dest).size(), ShippedFiles().size());
}

TEST_F(InstallTest, AReinstallKeepsThePlayersScoresAndWritesThroughNoLink) {
  fs::path dest = root / "boomvale";
  ASSERT_EQ(Install(Env(false), {dest.string()}), 0) << ReadFile(root / "install.log");
  // CRLF line endings make the check byte-for-byte, so a scores file rewritten in any way would
  // fail it. The build's own scores.dat must not replace the player's.
  WriteFile(dest / "scores.dat", "Ann\t90\r\n");
  WriteFile(game / "scores.dat", "Build\t1\r\n");
  // Files the install writes, each now a link to a file outside the game's own places.
  WriteFile(root / "outside/picture", "mine");
  WriteFile(root / "outside/entry", "mine");
  // The picture and the Desktop entry become links to files outside. The reinstall must replace
  // each link itself rather than write through it, which the unchanged "mine" targets confirm.
  fs::remove(dest / "wood.bmp");
  fs::create_symlink(root / "outside/picture", dest / "wood.bmp");
  fs::remove(home / "Desktop/Boomvale.desktop");
  fs::create_symlink(root / "outside/entry", home / "Desktop/Boomvale.desktop");

  ASSERT_EQ(Install(Env(false), {dest.string()}), 0) << ReadFile(root / "install.log");
  EXPECT_EQ(ReadFile(dest / "scores.dat"), "Ann\t90\r\n");
  EXPECT_EQ(ReadFile(root / "outside/picture"), "mine");
  EXPECT_EQ(ReadFile(root / "outside/entry"), "mine");
  EXPECT_FALSE(fs::is_symlink(dest / "wood.bmp"));
  EXPECT_FALSE(fs::is_symlink(home / "Desktop/Boomvale.desktop"));
}

TEST_F(InstallTest, WithoutADesktopFolderNoneIsMadeAndRemovalLeavesNothing) {
  // Without a Desktop folder the install makes none, and removal must not create one either.
  fs::remove(home / "Desktop");
  fs::path dest = root / "boomvale";
  ASSERT_EQ(Install(Env(false), {dest.string()}), 0) << ReadFile(root / "install.log");
  EXPECT_FALSE(Exists(home / "Desktop"));
  uninst::RemoveGame(dest.string(), uninst::ProgramsFolder(home.c_str(), nullptr),
                     uninst::DesktopFolder(home.c_str(), nullptr));
  EXPECT_FALSE(Exists(home / ".local/share/applications/Boomvale"));
  EXPECT_FALSE(Exists(home / "Desktop"));
}

TEST_F(InstallTest, ALinkedMenuFolderIsRefusedAndNotWrittenThrough) {
  fs::create_directories(root / "outside");
  fs::create_directories(home / ".local/share/applications");
  // The menu subfolder is a link to a folder outside. The install must fail rather than write
  // entries through it.
  fs::create_directory_symlink(root / "outside", home / ".local/share/applications/Boomvale");
  EXPECT_NE(Install(Env(false), {(root / "boomvale").string()}), 0);
  EXPECT_TRUE(ListFolder(root / "outside").empty());
}

// An exported CDPATH holding a folder of the install folder's name changes nothing.
TEST_F(InstallTest, AnExportedCdPathIsIgnored) {
  fs::create_directories(root / "elsewhere/boomvale");
  std::vector<std::string> env = Env(false);
  // bash's cd searches CDPATH for relative names. The script must still resolve "boomvale" against
  // the working directory, and the Path= line shows it was made absolute there.
  env.push_back("CDPATH=" + (root / "elsewhere").string());
  ASSERT_EQ(Install(env, {"boomvale"}), 0) << ReadFile(root / "install.log");
  EXPECT_TRUE(Exists(root / "boomvale/Boomvale"));
  EXPECT_TRUE(ListFolder(root / "elsewhere/boomvale").empty());
  EXPECT_NE(ReadFile(home / ".local/share/applications/Boomvale/Boomvale.desktop")
                .find("\nPath=" + (root / "boomvale").string() + "\n"),
            std::string::npos);
}

}  // namespace
