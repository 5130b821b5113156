// The exit hook: run once at a loss of the display, or run and kept for a browser page that was
// hidden and may come back.
#include "platform/exit_hook.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitHook, RunAndKeptRunsEachTimeAndStaysInPlace) {
  int runs = 0;
  plat::SetExitHook([&runs](bool ending) {
    EXPECT_FALSE(ending) << "a kept hook is told the program goes on";
    ++runs;
  });
  plat::RunExitHookAndKeep();
  plat::RunExitHookAndKeep();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(plat::SetExitHook(nullptr)) << "the hook is no longer in place";
  plat::RunExitHookAndKeep();  // none in place: nothing to run
  EXPECT_EQ(runs, 2);
}

}  // namespace
