// The MIDI file reader, through the library's interface: lengths through the tempo map and the
// error codes, on small files written by the tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#ifndef _WIN32
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#endif

#include "tests/tunedeck/midi_file.h"
#include "tunedeck/tunedeck.h"

using namespace midi_file;

#ifndef _WIN32
namespace {

// A neighbour's swap at the worst moment: once armed, the next opening of this path first puts a
// FIFO in the file's place, as if it came between the reader's look at the file and its open.
std::string g_swapForFifo;

void SwapInFifo(const char* path) {
  if (g_swapForFifo.empty() || g_swapForFifo != path) return;
  g_swapForFifo.clear();
  unlink(path);
  mkfifo(path, 0600);
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Stand in for the C library's ways of opening a file in this test program, whichever the reader
// uses.
extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  SwapInFifo(path);
  static const auto real = Real<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

extern "C" FILE* fopen(const char* path, const char* mode) {
  SwapInFifo(path);
  static const auto real = Real<FILE* (*)(const char*, const char*)>("fopen");
  return real(path, mode);
}
#endif

namespace {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { control_ = TdCreateControl("MIDI_KB"); }
  void TearDown() override {
    TdDestroyControl(control_);
    unlink(path_.c_str());
  }
  int32_t Load(const Bytes& bytes) {
    EXPECT_TRUE(Write(path_, bytes));
    return ConnectDataFile(control_, path_.c_str());
  }

  TdControl* control_ = nullptr;
  std::string path_ = "reader_test_" + std::to_string(getpid()) + ".mid";
};

struct LengthCase {
  const char* name;
  Bytes file;
  uint32_t ms;
};

const Bytes kNoteOn = {0x90, 60, 100};
const Bytes kNoteOff = {0x80, 60, 0};

const LengthCase kLengths[] = {
    {"format 0 at the default tempo",
     Cat({Header(0, 1, 480), Track({Ev(0, kNoteOn), Ev(480, kNoteOff), EndOfTrack(0)})}), 500},
    {"format 0 with a tempo change halfway",
     Cat({Header(0, 1, 480), Track({Tempo(0, 500000), Ev(0, kNoteOn), Tempo(480, 1000000),
                                    Ev(480, kNoteOff), EndOfTrack(0)})}),
     1500},
    {"format 1 with the tempo map in the first track",
     Cat({Header(1, 2, 96), Track({Tempo(0, 600000), Tempo(192, 250000), EndOfTrack(0)}),
          Track({Ev(0, kNoteOn), Ev(384, kNoteOff), EndOfTrack(0)})}),
     1700},
    {"format 1 with a tempo change in a later track timing the earlier one",
     Cat({Header(1, 2, 480), Track({Ev(0, kNoteOn), Ev(1440, kNoteOff), EndOfTrack(0)}),
          Track({Tempo(960, 250000), EndOfTrack(0)})}),
     1250},
    {"running status",
     Cat({Header(0, 1, 480), Track({Ev(0, kNoteOn), Ev(240, {62, 100}), Ev(240, {60, 0}),
                                    Ev(240, {62, 0}), EndOfTrack(0)})}),
     750},
    {"a late meta event ends the piece",
     Cat({Header(0, 1, 480), Track({Ev(0, kNoteOn), Ev(480, kNoteOff),
                                    Ev(480, {0xFF, 0x06, 0x01, 'x'}), EndOfTrack(0)})}),
     1000},
    {"system exclusive messages and unknown chunks",
     Cat({Header(0, 1, 480), Chunk("XFIH", {1, 2, 3}),
          Track({Ev(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), Ev(960, kNoteOn),
                 EndOfTrack(0)})}),
     1000},
    {"bytes after the end of track",
     Cat({Header(0, 1, 480), Track({EndOfTrack(480), Ev(0, {0x12, 0x34})})}), 500},
    {"a longer header",
     Cat({Chunk("MThd", Cat({Be(0, 2), Be(1, 2), Be(480, 2), Be(0, 2)})),
          Track({EndOfTrack(960)})}),
     1000},
    {"no tracks", Header(1, 0, 480), 0},
};

TEST_F(ReaderTest, LengthFollowsTheTempoMap) {
  for (const LengthCase& c : kLengths) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.file), 0);
    EXPECT_EQ(GetTimeLength(control_), c.ms);
  }
}

struct ErrorCase {
  const char* name;
  Bytes file;
  int32_t code;
};

const ErrorCase kErrors[] = {
    {"a wave file", Cat({Chunk("RIFF", {'W', 'A', 'V', 'E'})}), TD_ERR_NOT_MIDI},
    {"an empty file", {}, TD_ERR_NOT_MIDI},
    {"a header too short to hold its fields", Chunk("MThd", {0, 0, 0, 1}), TD_ERR_NOT_MIDI},
    {"a header cut short", Cat({Bytes{'M', 'T', 'h', 'd'}, Be(6, 4), Be(0, 2)}), TD_ERR_TRUNCATED},
    {"a track chunk longer than the file",
     Cat({Header(0, 1, 480), Bytes{'M', 'T', 'r', 'k'}, Be(100, 4), EndOfTrack(0)}),
     TD_ERR_TRUNCATED},
    {"fewer tracks than announced", Cat({Header(1, 2, 480), Track({EndOfTrack(0)})}),
     TD_ERR_TRUNCATED},
    {"a channel message cut by its track's end",
     Cat({Header(0, 1, 480), Track({Ev(0, {0x90, 60})})}), TD_ERR_TRUNCATED},
    {"a meta event longer than its track",
     Cat({Header(0, 1, 480), Track({Ev(0, {0xFF, 0x01, 0x10, 'a'})})}), TD_ERR_TRUNCATED},
    {"a delta time cut by its track's end", Cat({Header(0, 1, 480), Track({{0x81}})}),
     TD_ERR_TRUNCATED},
    {"format 2", Cat({Header(2, 1, 480), Track({EndOfTrack(0)})}), TD_ERR_FORMAT},
    {"SMPTE time", Cat({Header(0, 1, 0xE728), Track({EndOfTrack(0)})}), TD_ERR_DIVISION},
    {"a zero division", Cat({Header(0, 1, 0), Track({EndOfTrack(0)})}), TD_ERR_DIVISION},
    {"a data byte with no status to run on", Cat({Header(0, 1, 480), Track({Ev(0, {60, 100})})}),
     TD_ERR_BAD_EVENT},
    {"running status after a meta event",
     Cat({Header(0, 1, 480), Track({Ev(0, kNoteOn), Ev(0, {0xFF, 0x01, 0x00}), Ev(0, {60, 0})})}),
     TD_ERR_BAD_EVENT},
    {"a delta time of five bytes",
     Cat({Header(0, 1, 480), Track({{0x81, 0x81, 0x81, 0x81, 0x00, 0x90, 60, 1}})}),
     TD_ERR_BAD_EVENT},
    {"a status byte where a data byte belongs",
     Cat({Header(0, 1, 480), Track({Ev(0, {0x90, 60, 0x90})})}), TD_ERR_BAD_EVENT},
    {"a real-time message in a track", Cat({Header(0, 1, 480), Track({Ev(0, {0xF8})})}),
     TD_ERR_BAD_EVENT},
};

TEST_F(ReaderTest, UnreadableFilesGiveTheirErrorCodeAndNoPiece) {
  const Bytes good = OfLength(500);
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(good), 0);
    EXPECT_EQ(Load(c.file), c.code);
    EXPECT_EQ(GetTimeLength(control_), 0u);
  }
}

TEST_F(ReaderTest, MissingFile) {
  EXPECT_EQ(ConnectDataFile(control_, "no such file.mid"), TD_ERR_NO_FILE);
  EXPECT_EQ(ConnectDataFile(control_, "."), TD_ERR_NO_FILE);  // a folder cannot be read
  EXPECT_EQ(ConnectDataFile(control_, "NUL"), TD_ERR_NO_FILE);  // on Windows, a device's name
  EXPECT_EQ(ConnectDataFile(control_, nullptr), TD_ERR_NO_FILE);
}

struct SizeCase {
  const char* name;
  off_t size;  // a playable piece of 500 ms, then zeros up to this size (sparse)
  int32_t code;
};

constexpr off_t kCap = 4 << 20;

const SizeCase kSizes[] = {
    {"exactly the cap", kCap, 0},
    {"one byte over the cap", kCap + 1, TD_ERR_NO_FILE},
    {"1 GiB", off_t{1} << 30, TD_ERR_NO_FILE},
};

// A file too large to be a piece is not read at all: it is an unreadable piece, and one played
// before it is gone.
TEST_F(ReaderTest, AFileOverTheCapIsUnreadable) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(OfLength(500)), 0);
    ASSERT_EQ(truncate(path_.c_str(), c.size), 0);
    EXPECT_EQ(ConnectDataFile(control_, path_.c_str()), c.code);
    EXPECT_EQ(GetTimeLength(control_), c.code == 0 ? 500u : 0u);
  }
}

#ifndef _WIN32  // Windows has no FIFOs among a folder's files
// A FIFO nobody writes is refused at once; the watchdog turns a wait for a writer into a failure.
TEST_F(ReaderTest, AFifoIsNotWaitedFor) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  alarm(20);
  EXPECT_EQ(ConnectDataFile(control_, path_.c_str()), TD_ERR_NO_FILE);
  alarm(0);
}

// The file judged is the file read: a FIFO put in a piece's place just before it is opened is
// refused at once, as one that was there all along is.
TEST_F(ReaderTest, AFifoSwappedInAfterALookIsNotWaitedFor) {
  ASSERT_TRUE(Write(path_, OfLength(500)));
  g_swapForFifo = path_;
  alarm(20);
  EXPECT_EQ(ConnectDataFile(control_, path_.c_str()), TD_ERR_NO_FILE);
  alarm(0);
  EXPECT_TRUE(g_swapForFifo.empty()) << "the reader never opened the file";
}
#endif

TEST(ControlTest, OnlyMidiKbControlsExist) {
  EXPECT_EQ(TdCreateControl("Button"), nullptr);
  EXPECT_EQ(TdCreateControl(nullptr), nullptr);
  EXPECT_EQ(ConnectDataFile(nullptr, "x.mid"), TD_ERR_BAD_CONTROL);
  EXPECT_EQ(GetTimeLength(nullptr), 0u);
}

}  // namespace
