// Sound effects are read and converted once, at their first play, and played from memory after
// that; a file changed in the folder is loaded again at its next play. The reads are counted by
// watching the folder's file opens.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_harness.h"

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts the opens of each file of a folder. inotify folds an event into an identical one still
// unread, so the events are taken after every play: what is counted is the plays that opened
// the file.
class OpenCounter {
 public:
  explicit OpenCounter(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_OPEN), 0);
  }
  ~OpenCounter() { close(fd_); }
  // The files opened since the last call, each counted once.
  std::map<std::string, int> Take() {
    std::map<std::string, int> opens;
    alignas(inotify_event) char buffer[4096];
    ssize_t got;
    while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* p = buffer; p < buffer + got;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        if (event->len > 0) opens[event->name] = 1;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return opens;
  }

 private:
  int fd_;
};

class EffectLoading : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::StartPlatform()); }
  // Plays `fileName`, adding the files it opened to `opened`.
  void Play(const char* fileName) {
    plat::PlaySound(fileName);
    for (const auto& [name, count] : opens_.Take()) opened[name] += count;
  }

  std::map<std::string, int> opened;  // plays that opened each file
  testing_support::ScratchFolder folder_{false};
  OpenCounter opens_{folder_.Path()};
};

TEST_F(EffectLoading, EachFileIsReadOnceAcrossItsPlays) {
  WaveLayout bomb, death;
  death.dataBytes = 128;
  WriteFile(folder_.File("bomb.wav"), EncodeWave(bomb));
  WriteFile(folder_.File("death.wav"), EncodeWave(death));
  opens_.Take();  // the writing
  // Effects cutting each other off, as an explosion killing several enemies makes them.
  for (int i = 0; i < 5; ++i) {
    Play("bomb.wav");
    Play("death.wav");
    Play("death.wav");
  }
  EXPECT_EQ(opened, (std::map<std::string, int>{{"bomb.wav", 1}, {"death.wav", 1}}));
}

TEST_F(EffectLoading, AnUnplayableFileIsReadOnceAndAMissingOneNever) {
  WriteFile(folder_.File("over.wav"), {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
  opens_.Take();
  for (int i = 0; i < 3; ++i) {
    Play("over.wav");  // the default sound each time
    Play("missing.wav");
  }
  EXPECT_EQ(opened, (std::map<std::string, int>{{"over.wav", 1}}));
}

TEST_F(EffectLoading, AFileReplacedWhileTheGameRunsIsLoadedAgainAtItsNextPlay) {
  WaveLayout first, second;
  second.dataBytes = 256;
  WriteFile(folder_.File("bomb.wav"), EncodeWave(first));
  opens_.Take();
  Play("bomb.wav");
  Play("bomb.wav");
  WriteFile(folder_.File("bomb.new"), EncodeWave(second));
  ASSERT_EQ(rename(folder_.File("bomb.new").c_str(), folder_.File("bomb.wav").c_str()), 0);
  opens_.Take();
  Play("bomb.wav");
  Play("bomb.wav");
  EXPECT_EQ(opened, (std::map<std::string, int>{{"bomb.wav", 2}}));
}

}  // namespace
