// One scratch working folder for a whole test program.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/scratch_folder.h"

namespace testing_support {

// Gives a test program a scratch working folder of its own for its whole run: the discovered
// tests run as parallel processes that share one build folder, and must not write over each
// other's files. Register it with ::testing::AddGlobalTestEnvironment.
class ScratchEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { folder_ = std::make_unique<ScratchFolder>(false); }
  void TearDown() override { folder_.reset(); }

 private:
  std::unique_ptr<ScratchFolder> folder_;
};

}  // namespace testing_support
