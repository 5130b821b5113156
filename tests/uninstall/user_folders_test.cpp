// Finding the menu and desktop folders from the environment and user-dirs.dirs.
#include "uninstall/user_folders.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/test_env.h"

namespace {

// A null pointer stands for an unset variable, unlike an empty one; an empty expected string means
// no folder is given back.
struct ProgramsCase {
  const char* home;
  const char* dataHome;
  std::string expected;
};

TEST(ProgramsFolderTest, FollowsDataHomeThenHome) {
  // With "/applications" appended: 127 characters, which fit, and 128, which do not.
  const std::string fits = "/" + std::string(127 - 13 - 1, 'p');
  const std::string tooLong = fits + "p";
  // The data home counts only when it is absolute. Empty, unset or relative values fall back to
  // the home's .local/share. A home that is empty or relative counts as absent, so with neither
  // usable the result is empty.
  const ProgramsCase cases[] = {
      {"/home/ann", nullptr, "/home/ann/.local/share/applications"},
      {"/home/ann", "", "/home/ann/.local/share/applications"},
      {"/home/ann", "data", "/home/ann/.local/share/applications"},  // relative: not a location
      {"/home/ann", "/srv/data", "/srv/data/applications"},
      {nullptr, "/srv/data", "/srv/data/applications"},
      {nullptr, nullptr, ""},
      {"", nullptr, ""},
      {"ann", nullptr, ""},
      {nullptr, fits.c_str(), fits + "/applications"},
      {nullptr, tooLong.c_str(), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uninst::ProgramsFolder(c.home, c.dataHome), c.expected)
        << (c.home ? c.home : "(unset)") << " " << (c.dataHome ? c.dataHome : "(unset)");
  }
}

// The home and config paths lie in a fresh scratch folder and are not created here; each test
// writes only the files it needs.
class DesktopFolderTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string home = (scratch.Path() / "home").string();
  std::string config = (scratch.Path() / "config").string();
};

struct DesktopCase {
  std::optional<std::string> userDirs;  // the file's content; none: no file
  std::string expected;                 // "~" stands for the home folder
};

TEST_F(DesktopFolderTest, ReadsUserDirsOrFallsBackToHomeDesktop) {
  // Spaces around the equals sign and a trailing comment are allowed, backslash-quote is
  // unescaped, and the last assignment wins. An unterminated or unquoted value falls back to the
  // home's Desktop, while a relative or non-$HOME value yields empty. A slash with 126 d's (127
  // characters) passes; with 127 d's it fails.
  const DesktopCase cases[] = {
      {std::nullopt, "~/Desktop"},
      {"", "~/Desktop"},
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "~/Schreibtisch"},
      {"  XDG_DESKTOP_DIR = \"$HOME/Bureau\"  # set by xdg-user-dirs\n", "~/Bureau"},
      {"XDG_DESKTOP_DIR=\"/srv/desk\"", "/srv/desk"},
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", "~"},
      {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "~"},
      {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"\n", "~/My \"Desk\""},
      {"# XDG_DESKTOP_DIR=\"/srv/nope\"\nXDG_MUSIC_DIR=\"/srv/music\"\n", "~/Desktop"},
      {"XDG_DESKTOP_DIR=\"/srv/first\"\nXDG_DESKTOP_DIR=\"/srv/last\"\n", "/srv/last"},
      {"XDG_DESKTOP_DIR=\"/srv/unterminated\n", "~/Desktop"},
      {"XDG_DESKTOP_DIR=/srv/unquoted\n", "~/Desktop"},
      // A value that names no usable folder is not replaced by a guess.
      {"XDG_DESKTOP_DIR=\"Desktop\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOMEDIR/Desktop\"\n", ""},
      {"XDG_DESKTOP_DIR=\"/" + std::string(126, 'd') + "\"\n", "/" + std::string(126, 'd')},
      {"XDG_DESKTOP_DIR=\"/" + std::string(127, 'd') + "\"\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userDirs.value_or("(no file)"));
    // Clearing the config folder keeps one case's user-dirs.dirs from being read by a later case
    // that has no file.
    fs::remove_all(config);
    if (c.userDirs) WriteFile(fs::path(config) / "user-dirs.dirs", *c.userDirs);
    std::string expected = c.expected;
    // "~/Desktop" becomes home + "/Desktop"; an empty expectation stays empty.
    if (!expected.empty() && expected[0] == '~') expected = home + expected.substr(1);
    EXPECT_EQ(uninst::DesktopFolder(home.c_str(), config.c_str()), expected);
  }
}

TEST_F(DesktopFolderTest, ConfigFolderDefaultsToHomeConfig) {
  WriteFile(fs::path(home) / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
  EXPECT_EQ(uninst::DesktopFolder(home.c_str(), nullptr), "/srv/desk");
  // A relative config folder is treated like an unset one, so both calls read the file under
  // home/.config.
  EXPECT_EQ(uninst::DesktopFolder(home.c_str(), "relative"), "/srv/desk");
}

// With no home, neither the Desktop fallback nor a $HOME value can be formed, so only an absolute
// value gives a result.
TEST_F(DesktopFolderTest, WithoutHomeOnlyAnAbsoluteValueCounts) {
  EXPECT_EQ(uninst::DesktopFolder(nullptr, nullptr), "");
  EXPECT_EQ(uninst::DesktopFolder(nullptr, config.c_str()), "");
  WriteFile(fs::path(config) / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  EXPECT_EQ(uninst::DesktopFolder(nullptr, config.c_str()), "");
  WriteFile(fs::path(config) / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
  EXPECT_EQ(uninst::DesktopFolder(nullptr, config.c_str()), "/srv/desk");
}

}  // namespace
