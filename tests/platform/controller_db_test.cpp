// The game folder's `gamecontrollerdb.txt`: read when it is a regular file within its size cap,
// ignored otherwise, and never waited for. Each case starts the pads in a child process of its
// own (the mappings live as long as SDL does), with a watchdog that turns a hang into a failure.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/gamepad.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr const char* kGuid = "03000000b0070000d0c0000000000000";
const std::string kMapping = std::string(kGuid) + ",Folder Pad,a:b0,b:b1,start:b7,platform:Linux,\n";
constexpr off_t kCap = 1 << 20;

enum class Shape { File, Fifo, Folder };

struct DbCase {
  const char* name;
  Shape shape;
  off_t size;    // a file's size: the mapping, then blank lines up to it
  bool applied;  // whether the pad's mapping is known afterwards
};

const DbCase kCases[] = {
    {"a small file", Shape::File, 0, true},
    {"a file of exactly the cap", Shape::File, kCap, true},
    {"a file one byte over the cap", Shape::File, kCap + 1, false},
    {"a 1 GiB sparse file", Shape::File, off_t{1} << 30, false},
    {"a FIFO nobody writes", Shape::Fifo, 0, false},
    {"a folder", Shape::Folder, 0, false},
};

void PrintTo(const DbCase& c, std::ostream* out) { *out << c.name; }

void Make(const DbCase& c, const std::string& path) {
  switch (c.shape) {
    case Shape::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case Shape::Folder: ASSERT_EQ(mkdir(path.c_str(), 0700), 0); break;
    case Shape::File: {
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, kMapping.data(), kMapping.size()), static_cast<ssize_t>(kMapping.size()));
      if (c.size > static_cast<off_t>(kMapping.size()) && c.size <= kCap) {
        const std::string blank(static_cast<size_t>(c.size) - kMapping.size(), '\n');
        ASSERT_EQ(write(fd, blank.data(), blank.size()), static_cast<ssize_t>(blank.size()));
      } else if (c.size > kCap) {
        ASSERT_EQ(ftruncate(fd, c.size), 0);  // sparse: zeros after the mapping
      }
      close(fd);
      break;
    }
  }
}

// In the child: exits 0 when the folder's mapping was taken, 1 when not; SIGALRM ends a start
// that waits.
[[noreturn]] void StartAndReport() {
  alarm(20);
  plat::StartGamepads();
  const bool known = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kGuid)) != nullptr;
  plat::StopGamepads();
  _exit(known ? 0 : 1);
}

class ControllerDb : public ::testing::TestWithParam<DbCase> {};

TEST_P(ControllerDb, StartsWithoutWaitingAndTakesOnlyAFileWithinTheCap) {
  const DbCase& c = GetParam();
  testing_support::ScratchFolder folder(false);
  Make(c, folder.File("gamecontrollerdb.txt"));
  EXPECT_EXIT(StartAndReport(), ::testing::ExitedWithCode(c.applied ? 0 : 1), "") << c.name;
}

// In the child: a pad SDL does not know, plugged in before the start; exits 0 when the start
// announces it as a controller, 1 when not.
[[noreturn]] void PlugInStartAndReport(bool described) {
  alarm(20);
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  SDL_VirtualJoystickDesc desc = {};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.nbuttons = 8;
  desc.vendor_id = 0x7b0;
  desc.product_id = 0xc0d0;
  desc.name = "folder pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) _exit(2);
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  if (described) {
    const std::string mapping = std::string(guid) + ",Folder Pad,a:b0,b:b1,start:b7,platform:Linux,\n";
    const int fd = open("gamecontrollerdb.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || write(fd, mapping.data(), mapping.size()) != static_cast<ssize_t>(mapping.size())) _exit(2);
    close(fd);
  }
  plat::StartGamepads();
  SDL_PumpEvents();
  SDL_Event event;
  const int added = SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_CONTROLLERDEVICEADDED,
                                   SDL_CONTROLLERDEVICEADDED);
  _exit(added == 1 ? 0 : 1);
}

// The folder's mappings are in before the start announces the pads already plugged in.
TEST(ControllerDbPad, APadDescribedOnlyInTheFolderIsAnnouncedAtTheStart) {
  testing_support::ScratchFolder folder(false);
  EXPECT_EXIT(PlugInStartAndReport(false), ::testing::ExitedWithCode(1), "") << "not described";
  EXPECT_EXIT(PlugInStartAndReport(true), ::testing::ExitedWithCode(0), "") << "described";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ControllerDb, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DbCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

}  // namespace
