// Scratch folders for tests that write files.
#pragma once

#include <filesystem>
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

}  // namespace testing_support
