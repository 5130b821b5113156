// Which signals ask the game to end (it then saves and exits as after Escape), and which keep
// their default.
#include "platform/quit_signal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Each case in a child of its own: the handlers and their flag are the process's.
class EndRequest : public testing::TestWithParam<int> {};

TEST_P(EndRequest, SetsTheFlagInsteadOfEndingTheProcess) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        plat::CatchQuitSignals();
        raise(GetParam());
        _exit(plat::QuitSignalled() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndRequest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(QuitSignal, StillEndsTheProcessForItsCoreDump) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        rlimit noCore;  // the default action, without the file
        noCore.rlim_cur = noCore.rlim_max = 0;
        setrlimit(RLIMIT_CORE, &noCore);
        plat::CatchQuitSignals();
        raise(SIGQUIT);
        _exit(0);
      },
      testing::KilledBySignal(SIGQUIT), "");
}

}  // namespace
