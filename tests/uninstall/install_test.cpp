// scripts/install.sh in a temporary HOME, and the removal undoing it.
#include <gtest/gtest.h>

#include "tests/support/test_env.h"
#include "uninstall/removal.h"
#include "uninstall/user_folders.h"

namespace {

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFakeGame(game);
    fs::create_directories(home);
  }

  std::vector<std::string> Env(bool withXdg) const {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home.string()};
    if (withXdg) {
      env.push_back("XDG_DATA_HOME=" + (root / "data").string());
      env.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    }
    return env;
  }

  int Install(const std::vector<std::string>& env, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/bin/bash", SourceDir() + "/scripts/install.sh", "--from",
                                     game.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, env, root, root / "install.log");
  }

  ScratchFolder scratch;
  fs::path root = scratch.Path();
  fs::path game = root / "build-game";
  fs::path home = root / "home";
};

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

  WriteFile(dest / "scores.dat", "Ann\t90\n");
  WriteFile(dest / "my-notes.txt");
  uninst::RemoveGame(dest.string(), uninst::ProgramsFolder(home.c_str(), nullptr),
                     uninst::DesktopFolder(home.c_str(), nullptr));
  EXPECT_EQ(ListFolder(dest),
            (std::vector<std::string>{"BoomvaleUninst", "my-notes.txt"}));
  EXPECT_FALSE(Exists(menu));
  EXPECT_TRUE(ListFolder(home / "Desktop").empty());
}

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
    EXPECT_NE(text.find("\nIcon=" + (dest / "Boomvale.png").string() + "\n"), std::string::npos);
  }
  for (const auto& link : {menu / "Quillfen.desktop", home / "Desktop/Quillfen.desktop"}) {
    std::string text = ReadFile(link);
    EXPECT_NE(text.find("Type=Link\n"), std::string::npos);
    EXPECT_NE(text.find("\nURL=file://" + (root / "Games/Boom%20vale/").string() + "\n"),
              std::string::npos)
        << text;
  }
  EXPECT_EQ(ReadFile(dest / "Boomvale.png"), ReadFile(game / "Boomvale.png"));
}

TEST_F(InstallTest, FollowsTheXdgLocationsTheUninstallerUses) {
  WriteFile(root / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  fs::path dest = root / "boomvale";
  ASSERT_EQ(Install(Env(true), {dest.string()}), 0) << ReadFile(root / "install.log");
  std::string programs = uninst::ProgramsFolder(home.c_str(), (root / "data").c_str());
  std::string desktop = uninst::DesktopFolder(home.c_str(), (root / "config").c_str());
  EXPECT_EQ(programs, (root / "data/applications").string());
  EXPECT_EQ(desktop, (home / "Schreibtisch").string());
  EXPECT_EQ(ListFolder(fs::path(programs) / "Boomvale").size(), 3u);
  EXPECT_EQ(ListFolder(desktop).size(), 2u);

  uninst::RemoveGame(dest.string(), programs, desktop);
  EXPECT_TRUE(ListFolder(programs).empty());
  EXPECT_TRUE(ListFolder(desktop).empty());
  EXPECT_EQ(ListFolder(dest), (std::vector<std::string>{"BoomvaleUninst"}));
}

TEST_F(InstallTest, RefusesWhatTheUninstallerCouldNotUndo) {
  const struct {
    const char* why;
    std::vector<std::string> env;
    std::string dest;
    bool built;
  } cases[] = {
      {"no HOME", {"PATH=/usr/bin:/bin"}, (root / "dest").string(), true},
      {"install folder too long", Env(false), (root / std::string(240, 'd')).string(), true},
      {"game not built", Env(false), (root / "dest").string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    MakeFakeGame(game);
    if (!c.built) fs::remove(game / "BoomvaleUninst");
    EXPECT_NE(Install(c.env, {c.dest}), 0);
    EXPECT_FALSE(Exists(home / ".local"));
    EXPECT_FALSE(Exists(home / "Desktop"));
  }
}

}  // namespace
