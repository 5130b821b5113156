// Every file the game reads, in turn missing, cut to half its length, overwritten by garbage,
// replaced by a FIFO nobody writes or by a link to an endless device, and where a file type has
// one, a hostile file that is valid but extreme: the game starts, tells the player exactly what it
// should, plays and exits cleanly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/splash/jpeg_fixture.h"
#include "tests/robustness/play_invariants.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameHarness;
using testing_support::ShownDialog;

enum class Damage { Missing, Half, Garbage, Fifo, Endless, Hostile };

// The game's own message boxes carry the program's name as their caption.
constexpr char kProgram[] = "asset_damage_test";
const std::string kBoardBox = "Board: Can't load image";
const std::string kBombBox = "Bomb: Can't load image";
const std::string kHeroBox = "Hero: Can't load image";
const std::string kNothing;

struct FileCase {
  const char* file;
  std::string missing, half, garbage;  // "caption: text" of the one box expected, or nothing

  // What cannot be read as a file at all reads as a missing one; the hostile files all load.
  const std::string& Expected(Damage damage) const {
    switch (damage) {
      case Damage::Half: return half;
      case Damage::Garbage: return garbage;
      case Damage::Hostile: return kNothing;
      default: return missing;
    }
  }
};

// A BMP cut in half keeps its headers and loads with its lower rows black. A cut or garbled
// title picture, score file or sound is not reported. The music library names what is wrong:
// -2 no file, -4 a chunk running past the end, -3 no MIDI header.
const FileCase kFiles[] = {
    // file          missing        half         garbage
    {"wood.bmp",      kBoardBox,     kNothing,    kBoardBox},
    {"board.bmp",     kBoardBox,     kNothing,    kBoardBox},
    {"top.bmp",       kBoardBox,     kNothing,    kBoardBox},
    {"LandScape.bmp", kBoardBox,     kNothing,    kBoardBox},
    {"Enemy1.bmp",    kBoardBox,     kNothing,    kBoardBox},
    {"bomb.bmp",      kBombBox,      kNothing,    kBombBox},
    {"Shadow.bmp",    kHeroBox,      kNothing,    kHeroBox},
    {"Hero.bmp",      kHeroBox,      kNothing,    kHeroBox},
    {"First.jpg",     kNothing,      kNothing,    kNothing},
    {"bomb.wav",      kNothing,      kNothing,    kNothing},
    {"death.wav",     kNothing,      kNothing,    kNothing},
    {"over.wav",      kNothing,      kNothing,    kNothing},
    {"SONAT_A1.MID",  std::string(kProgram) + ": Error = -2",
                      std::string(kProgram) + ": Error = -4",
                      std::string(kProgram) + ": Error = -3"},
    {"scores.dat",    kNothing,      kNothing,    kNothing},
};

// The board makes its textures in this order and stops at the first picture it can't read.
const char* const kBoardPictures[] = {"wood.bmp", "board.bmp", "top.bmp", "LandScape.bmp"};

struct Params {
  FileCase file;
  Damage damage;
};

const char* const kDamageNames[] = {"missing", "half", "garbage", "fifo", "endless", "hostile"};

// Names the case in test output.
void PrintTo(const Params& params, std::ostream* os) {
  *os << params.file.file << ", " << kDamageNames[static_cast<int>(params.damage)];
}

// The harness takes a plain function to prepare the folder, so the case in hand is kept here.
const Params* g_current = nullptr;

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

std::vector<char> Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// One track of 200 000 notes, all at the very start: a piece of length 0.
std::vector<uint8_t> NoteFlood() {
  const uint32_t notes = 200000;
  std::vector<uint8_t> track = {0x00, 0x90, 60, 100};
  for (uint32_t k = 1; k < notes; ++k) track.insert(track.end(), {0x00, uint8_t(k % 128), 100});
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                              'M', 'T', 'r', 'k'};
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(track.size() >> shift));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

// A progressive title picture with its last scan repeated thousands of times.
std::vector<uint8_t> ScanBomb() {
  JpegFixture picture;
  picture.width = picture.height = 64;
  picture.progressive = true;
  picture.sample = [](int x, int y) {
    return std::vector<uint8_t>{uint8_t(4 * x), uint8_t(4 * y), 128};
  };
  return WithRepeatedLastScan(EncodeJpeg(picture), 5000);
}

std::string TypeOf(const std::string& file) { return file.substr(file.rfind('.')); }

bool HasHostileForm(const std::string& file) {
  const std::string type = TypeOf(file);
  return type == ".wav" || type == ".MID" || type == ".jpg";
}

// The hostile file of a slot's type (see HasHostileForm).
std::vector<char> HostileFile(const std::string& file) {
  const std::string type = TypeOf(file);
  if (type == ".wav") {
    // A valid PCM wave at 1 Hz, stereo, 16 bits, with about 97 kB of samples.
    WaveLayout wave;
    wave.rate = 1;
    wave.dataBytes = 97392;
    return Bytes(EncodeWave(wave));
  }
  if (type == ".MID") return Bytes(NoteFlood());
  return Bytes(ScanBomb());
}

void DamageFile(const std::string& folder) {
  const std::string path = folder + "/" + g_current->file.file;
  // There is no score file in a fresh folder; a table saved by an earlier game stands in for it.
  if (std::string(g_current->file.file) == "scores.dat") {
    const std::string saved = "Ann\t90\r\nBob\t45\r\nCy\t30\r\nDi\t15\r\nEd\t0\r\n";
    WriteAll(path, {saved.begin(), saved.end()});
  }
  std::vector<char> bytes = ReadAll(path);
  switch (g_current->damage) {
    case Damage::Missing:
      fs::remove(path);
      return;
    case Damage::Fifo:
      fs::remove(path);
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      return;
    case Damage::Endless:
      fs::remove(path);
      fs::create_symlink("/dev/zero", path);
      return;
    case Damage::Hostile:
      bytes = HostileFile(g_current->file.file);
      break;
    case Damage::Half:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Garbage: {
      std::mt19937 random(20240611);
      for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
      break;
    }
  }
  WriteAll(path, bytes);
}

// A minute of play, repeated every 150 ticks: out of the title picture, a walk with a bomb and a
// jump, a turn, two bombs dropped standing still (the first bursts under the hero), a walk back.
struct Step {
  int tick;
  int key;
  bool down;
};
const Step kRound[] = {
    {0, plat::VK_SPACE, true},     {0, plat::VK_SPACE, false},   {1, plat::VK_UP, true},
    {10, plat::VK_CONTROL, true},  {12, plat::VK_CONTROL, false}, {20, plat::VK_SHIFT, true},
    {21, plat::VK_SHIFT, false},   {40, plat::VK_UP, false},      {40, plat::VK_RIGHT, true},
    {48, plat::VK_RIGHT, false},   {48, plat::VK_UP, true},       {80, plat::VK_UP, false},
    {80, plat::VK_CONTROL, true},  {100, plat::VK_CONTROL, false}, {100, plat::VK_DOWN, true},
    {100, plat::VK_LEFT, true},    {105, plat::VK_LEFT, false},   {130, plat::VK_DOWN, false},
};
constexpr int kRoundTicks = 150;
constexpr int kPlayTicks = 1500;
constexpr int kShortPlayTicks = 450;  // for the files that cannot be read as files at all

std::vector<std::string> MessagesShown(const std::vector<ShownDialog>& shown) {
  std::vector<std::string> messages;
  for (const ShownDialog& dialog : shown) {
    if (dialog.caption == "Enter Your Name") continue;  // a result of the play, not of the files
    std::string message = dialog.caption + ":";
    for (const std::string& text : dialog.texts) message += " " + text;
    messages.push_back(message);
  }
  return messages;
}

// The picture files whose texture the game should be without.
std::vector<std::string> LostPictures(const FileCase& file, Damage damage) {
  if (file.Expected(damage).find("Can't load image") == std::string::npos) return {};
  const auto* end = std::end(kBoardPictures);
  const auto* failed = std::find(std::begin(kBoardPictures), end, std::string(file.file));
  if (failed == end) return {file.file};
  return {failed, end};
}

void ExpectTextures(const CGame& game, const std::vector<std::string>& lost) {
  const struct {
    const char* file;
    unsigned texture;
  } textures[] = {{"wood.bmp", game.m_board.m_texWall},
                  {"board.bmp", game.m_board.m_texFloor},
                  {"top.bmp", game.m_board.m_texTop},
                  {"LandScape.bmp", game.m_board.m_texLandscape},
                  {"Enemy1.bmp", game.m_enemies.m_nTexture},
                  {"bomb.bmp", game.m_bombs.m_nTexture},
                  {"Shadow.bmp", game.m_hero.m_texShadow},
                  {"Hero.bmp", game.m_hero.m_texHero}};
  for (const auto& t : textures) {
    const bool isLost = std::find(lost.begin(), lost.end(), t.file) != lost.end();
    EXPECT_EQ(t.texture == 0, isLost) << t.file;
  }
}

int CountLines(const std::string& path) {
  const std::vector<char> bytes = ReadAll(path);
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

class AssetDamage : public testing::TestWithParam<Params> {};

TEST_P(AssetDamage, GameReportsPlaysAndExits) {
  g_current = &GetParam();
  GameHarness::Options options;
  options.width = 320;
  options.height = 240;
  options.prepare = DamageFile;
  testing::internal::CaptureStderr();
  GameHarness h(options);
  CGame& game = h.Game();

  const std::string& expected = GetParam().file.Expected(GetParam().damage);
  const std::vector<std::string> atStart = MessagesShown(h.Dialogs());
  const std::vector<std::string> none;
  EXPECT_EQ(atStart, expected.empty() ? none : std::vector<std::string>{expected});
  ExpectTextures(game, LostPictures(GetParam().file, GetParam().damage));

  const Damage damage = GetParam().damage;
  const bool unreadable = damage == Damage::Fifo || damage == Damage::Endless;
  int gameOvers = 0;
  for (int tick = 0; tick < (unreadable ? kShortPlayTicks : kPlayTicks); ++tick) {
    for (const Step& step : kRound) {
      if (step.tick != tick % kRoundTicks) continue;
      if (step.down) h.KeyDown(step.key);
      else h.KeyUp(step.key);
    }
    const bool playFrame = !game.m_bTitleScreen;
    const int wasOver = game.m_bGameOver;
    h.Tick();
    gameOvers += game.m_bGameOver > wasOver;
    ASSERT_EQ(robustness_test::BrokenRule(game, playFrame), "") << "after tick " << tick;
  }
  EXPECT_EQ(MessagesShown(h.Dialogs()), atStart) << "nothing more is reported during play";
  // Bursts, deaths and game overs: every sound effect was played.
  EXPECT_GT(gameOvers, 0);

  h.Close();
  // The synthesizer keeps quiet, however crowded the music.
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("fluidsynth"), std::string::npos) << log.substr(0, 400);
  const std::string scores = h.Folder() + "/scores.dat";
  if (unreadable && std::string(GetParam().file.file) == "scores.dat") {
    // Left as it was: the game writes no table into a FIFO or a device.
    struct stat info;
    ASSERT_EQ(lstat(scores.c_str(), &info), 0);
    EXPECT_TRUE(damage == Damage::Fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
  } else {
    EXPECT_EQ(CountLines(scores), 5);
  }
}

std::vector<Params> AllCases() {
  std::vector<Params> cases;
  for (const FileCase& file : kFiles) {
    for (Damage damage :
         {Damage::Missing, Damage::Half, Damage::Garbage, Damage::Fifo, Damage::Endless})
      cases.push_back({file, damage});
    if (HasHostileForm(file.file)) cases.push_back({file, Damage::Hostile});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Params>& info) {
  std::string name = info.param.file.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name + "_" + kDamageNames[static_cast<int>(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(EveryFile, AssetDamage, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
