// Scratch working folders for tests that write files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

// A fresh temporary folder made current for the object's life; copies the game folder's assets in
// when asked.
class ScratchFolder {
 public:
  explicit ScratchFolder(bool withAssets);
  ~ScratchFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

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
