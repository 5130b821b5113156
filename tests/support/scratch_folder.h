// Scratch folders for tests that write files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  // Leaves the working folder as it is.
  ScratchFolder();
  // Also makes the folder the working folder for the object's life, with the game folder's files
  // (all but its score table) copied in when `withAssets`.
  explicit ScratchFolder(bool withAssets);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // the working folder to go back to; empty when left as it was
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
