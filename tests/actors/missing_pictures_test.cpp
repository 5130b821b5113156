// A missing enemy or bomb picture is reported once and the game goes on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/keys.h"
#include "tests/actors/play_setup.h"
#include "tests/support/game_harness.h"

namespace {

using testing_support::GameHarness;
using testing_support::ShownDialog;

// Each removal helper is used as the harness's prepare step and deletes one picture from the
// folder it is given.
void RemoveEnemyPicture(const std::string& folder) { std::remove((folder + "/Enemy1.bmp").c_str()); }
void RemoveBombPicture(const std::string& folder) { std::remove((folder + "/bomb.bmp").c_str()); }

// Only boxes with exactly one line of text, the load error, under the given caption are counted,
// so other dialogs never add to the result.
int CountBoxes(const std::vector<ShownDialog>& shown, const std::string& caption) {
  return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const ShownDialog& d) {
    return d.caption == caption && d.texts.size() == 1 && d.texts[0] == "Can't load image";
  }));
}

// The enemy picture's loss is reported under "Board" and the bomb picture's under "Bomb"; each
// case also checks that the other caption shows no box.
TEST(MissingPictures, EachIsReportedUnderItsOwnCaptionAndPlayGoesOn) {
  struct Case {
    void (*remove)(const std::string&);
    const char* caption;
  } cases[] = {{RemoveEnemyPicture, "Board"}, {RemoveBombPicture, "Bomb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    GameHarness::Options options;
    options.prepare = c.remove;
    GameHarness h(options);
    CGame& game = h.Game();
    EXPECT_EQ(CountBoxes(h.Dialogs(), "Board"), c.remove == RemoveEnemyPicture ? 1 : 0);
    EXPECT_EQ(CountBoxes(h.Dialogs(), "Bomb"), c.remove == RemoveBombPicture ? 1 : 0);
    EXPECT_EQ(game.m_enemies.Count(), 5);
    // Enemies walk and a bomb burns and bursts, drawn without the picture.
    h.Press(plat::VK_SPACE);
    // Placed at frame 15, the bomb draws frames 15 to 24 in the ten ticks, so its next frame is 25
    // and its blast index is 25 - 21 = 4.
    actors_test::AddBombAtFrame(game, {5.5f, 5.5f, 0.5f}, 15);
    h.Tick(10);  // frames 15 to 24
    EXPECT_EQ(game.m_bombs.m_list.Get(0)->m_nBlast, 4);
    // The enemies have walked off the spawn point even without their picture.
    EXPECT_FALSE(actors_test::AllAtSpawnPoint(game.m_enemies));
  }
}

TEST(MissingPictures, BombListInitTellsWhetherThePictureLoaded) {
  for (bool present : {true, false}) {
    GameHarness::Options options;
    if (!present) options.prepare = RemoveBombPicture;
    GameHarness h(options);
    // Init, called again on the running game, returns 1 only when the bomb picture file is there.
    EXPECT_EQ(h.Game().m_bombs.Init(), present ? 1 : 0);
  }
}

}  // namespace
