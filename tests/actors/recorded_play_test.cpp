// A recorded play: a fixed script of a few thousand ticks of keys (walking, turning, jumping,
// bombing, dying, two cleared levels set up directly) whose per-tick game state must match the
// stored trace in tests/actors/data/recorded_play.trace. Any change of game behaviour shows here
// as the first tick that differs.
//
// After an intended change, regenerate the expected trace and review its diff:
//   BOOMVALE_UPDATE_TRACE=1 ctest --test-dir <build> -R RecordedPlay
// On a mismatch the whole actual trace, a full line per tick, is written next to the test
// program as recorded_play.actual.trace.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/actors/play_setup.h"
#include "tests/support/game_harness.h"

namespace {

using actors_test::AddBombAtFrame;
using testing_support::GameHarness;

constexpr int kTicks = 3000;
constexpr int kFullLineEvery = 100;
const char* const kExpectedFile = ACTORS_TEST_DATA_DIR "/recorded_play.trace";

void Append(std::string& line, const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  line += buffer;
}

// Floats with four decimals, and no sign on a value that rounds to zero.
void AppendFloats(std::string& line, const char* prefix, std::initializer_list<float> values) {
  line += prefix;
  const char* separator = "";
  for (float value : values) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    line += separator;
    line += std::string(text) == "-0.0000" ? "0.0000" : text;
    separator = ",";
  }
}

// Everything the game's behaviour decides, floats rounded so that the line reads the same on any
// build of the same code.
std::string StateLine(int tick, CGame& game) {
  std::string line;
  const CHero& hero = game.m_hero;
  Append(line, "%d k%02x L%d v%d s%d t%d o%d i%d,%d g%d,%d", tick, g_nHeldKeys, game.m_board.m_nLevel,
         game.m_nLives, game.m_nScore, game.m_bTitleScreen, game.m_bGameOver, game.m_bLevelIntro,
         game.m_nIntroTicks, g_bBombReady, g_nBombCooldown);
  AppendFloats(line, " h", {hero.m_vPos.x, hero.m_vPos.y, hero.m_vPos.z, hero.m_orient.m[0],
                            hero.m_orient.m[1]});
  Append(line, ",%d", hero.m_bJumping);
  const CEnemyRoster& roster = game.m_enemies;
  Append(line, " E%d/%d", roster.Count(), roster.m_nEnemyCount);
  for (int i = 0; i < roster.Count(); ++i) {
    const CEnemy* e = roster.m_list.Get(i);
    AppendFloats(line, " ", {e->m_vPos.x, e->m_vPos.y, e->m_orient.m[0], e->m_orient.m[1]});
  }
  Append(line, " B%d", game.m_bombs.Count());
  for (int i = 0; i < game.m_bombs.Count(); ++i) {
    const CBomb* b = game.m_bombs.m_list.Get(i);
    AppendFloats(line, " ", {b->m_vPos.x, b->m_vPos.y, b->m_vPos.z});
    Append(line, ",%d,%d,%d", b->m_nFuse, b->m_bExploding, b->m_nBlast);
  }
  return line;
}

uint32_t Fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// The script: segments of held keys whose lengths and keys come from a generator of the test's
// own, so that the game's random sequence is left to the game.
struct Segment {
  int ticks;
  std::vector<int> keys;
};

std::vector<Segment> Script() {
  const std::vector<std::vector<int>> moves = {
      {plat::VK_UP}, {plat::VK_UP}, {plat::VK_UP, plat::VK_LEFT}, {plat::VK_UP, plat::VK_RIGHT},
      {plat::VK_DOWN}, {plat::VK_LEFT}, {plat::VK_RIGHT}, {plat::VK_UP, plat::VK_CONTROL},
      {plat::VK_CONTROL}, {plat::VK_UP, plat::VK_SHIFT}, {}, {plat::VK_DOWN, plat::VK_CONTROL}};
  std::vector<Segment> script;
  uint32_t state = 12345;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  for (int total = 0; total < kTicks;) {
    Segment segment{5 + static_cast<int>(next(36)), moves[next(static_cast<uint32_t>(moves.size()))]};
    total += segment.ticks;
    script.push_back(segment);
  }
  return script;
}

// Leaves the roster's first enemy alone on a bomb about to ignite: the next play frame clears
// the level.
void SetUpLevelClear(CGame& game) {
  CActorList<CEnemy>& enemies = game.m_enemies.m_list;
  while (enemies.Count() > 1) enemies.RemoveAt(enemies.Count() - 1);
  AddBombAtFrame(game, enemies.Get(0)->m_vPos, 20);
}

struct Coverage {
  bool bombDropped = false, enemyKilled = false, lifeLost = false, levelCleared = false,
       gameOver = false, jumped = false;
};

std::vector<std::string> Play(Coverage& seen) {
  GameHarness::Options options;
  options.width = 400;  // the state does not depend on the window's size; small frames are quick
  options.height = 300;
  GameHarness h(options);
  CGame& game = h.Game();
  std::vector<std::string> lines;
  std::vector<int> held;
  const int clearAt[] = {1200, 2400};
  int clears = 0;
  int tick = 0;
  for (const Segment& segment : Script()) {
    for (int key : held) h.KeyUp(key);
    if (game.m_bTitleScreen) h.Press(plat::VK_SPACE);
    for (int key : segment.keys) h.KeyDown(key);
    held = segment.keys;
    if (clears < 2 && tick >= clearAt[clears] && !game.m_bTitleScreen) {
      SetUpLevelClear(game);
      ++clears;
    }
    for (int i = 0; i < segment.ticks && tick < kTicks; ++i, ++tick) {
      const int bombs = game.m_bombs.Count(), score = game.m_nScore, lives = game.m_nLives;
      const int level = game.m_board.m_nLevel;
      h.Tick();
      seen.bombDropped |= game.m_bombs.Count() > bombs;
      seen.enemyKilled |= game.m_nScore > score;
      seen.lifeLost |= game.m_nLives < lives;
      seen.levelCleared |= game.m_board.m_nLevel != level && game.m_nLives > 0;
      seen.gameOver |= game.m_bGameOver != 0;
      seen.jumped |= game.m_hero.m_bJumping != 0;
      lines.push_back(StateLine(tick, game));
    }
  }
  return lines;
}

void WriteTrace(const std::string& path, const std::vector<std::string>& lines, bool everyLine) {
  std::ofstream out(path);
  out << "# Recorded play: per tick, H <tick> <FNV-1a of the state line>; every " << kFullLineEvery
      << " ticks, S <state line>.\n"
      << "# State line: tick, k held keys, L level, v lives, s score, t title, o game over,\n"
      << "# i banner flag,ticks, g drop gate ready,cooldown, h hero x,y,z,heading x,y,jumping,\n"
      << "# E live/spawn count then x,y,heading x,y per enemy, B count then x,y,z,fuse,exploding,blast per bomb.\n"
      << "# Regenerate: BOOMVALE_UPDATE_TRACE=1 ctest --test-dir <build> -R RecordedPlay\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    char hash[48];
    std::snprintf(hash, sizeof hash, "H %zu %08" PRIx32 "\n", i, Fnv1a(lines[i]));
    out << hash;
    if (everyLine || i % kFullLineEvery == 0 || i + 1 == lines.size()) out << "S " << lines[i] << "\n";
  }
}

TEST(RecordedPlay, EveryTickMatchesTheStoredTrace) {
  const std::string programFolder = std::filesystem::current_path().string();
  Coverage seen;
  const std::vector<std::string> lines = Play(seen);
  // The script must keep exercising what it is there for, also after a regeneration.
  EXPECT_TRUE(seen.bombDropped);
  EXPECT_TRUE(seen.enemyKilled);
  EXPECT_TRUE(seen.lifeLost);
  EXPECT_TRUE(seen.levelCleared);
  EXPECT_TRUE(seen.gameOver);
  EXPECT_TRUE(seen.jumped);

  const char* update = std::getenv("BOOMVALE_UPDATE_TRACE");
  if (update && std::string(update) == "1") {
    WriteTrace(kExpectedFile, lines, false);
    std::printf("Wrote %s\n", kExpectedFile);
    return;
  }

  std::ifstream in(kExpectedFile);
  ASSERT_TRUE(in) << "no expected trace at " << kExpectedFile;
  std::vector<uint32_t> hashes;
  std::string lastFull = "(none)";
  std::string text;
  size_t checked = 0;
  bool failed = false;
  while (std::getline(in, text) && !failed) {
    if (text.rfind("S ", 0) == 0) {
      lastFull = text.substr(2);
    } else if (text.rfind("H ", 0) == 0) {
      size_t tick = 0;
      uint32_t hash = 0;
      ASSERT_EQ(std::sscanf(text.c_str(), "H %zu %" SCNx32, &tick, &hash), 2) << text;
      ASSERT_EQ(tick, checked) << "expected trace out of order";
      if (tick >= lines.size() || Fnv1a(lines[tick]) != hash) {
        failed = true;
        ADD_FAILURE() << "the play differs from tick " << tick << " on\n  actual: "
                      << (tick < lines.size() ? lines[tick] : "(play ended)")
                      << "\n  last stored full line: " << lastFull;
      }
      ++checked;
    }
  }
  if (!failed) {
    EXPECT_EQ(checked, lines.size()) << "the play is longer than the stored trace";
  }
  if (HasFailure()) WriteTrace(programFolder + "/recorded_play.actual.trace", lines, true);
}

}  // namespace
