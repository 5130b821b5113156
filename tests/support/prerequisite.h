// Tests that need something from outside the program (an X server, xdotool, ImageMagick, the
// built game). Without it such a test is skipped, and ctest and scripts/test.sh count it as
// skipped; under CI=true, where the set-up installs everything, it fails instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

inline bool RunningUnderCi() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace testing_support

// Ends the running test unless `available`: skipped, or failed under CI=true. `missing` says what
// is missing.
#define REQUIRE_PREREQUISITE(available, missing)                          \
  if (available) {                                                        \
  } else if (testing_support::RunningUnderCi())                           \
    GTEST_FAIL() << "missing under CI=true: " << (missing);               \
  else                                                                    \
    GTEST_SKIP() << "missing: " << (missing)
