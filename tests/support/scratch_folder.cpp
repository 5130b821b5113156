/*
 * Makes a folder under the system's temporary folder with a name that is not already taken. When
 * asked, it copies the game folder's files into it and makes it the working folder. The destructor
 * goes back to the earlier working folder and then removes the folder and everything in it.
 */
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

ScratchFolder::ScratchFolder() {
  // A new folder under a name no other process has taken.
  std::random_device random;
  // Up to 100 random names are tried. A name that already exists makes create_directory return
  // false, so a folder made by another process is never taken over.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("boomvale-test-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("no scratch folder could be made");
}

ScratchFolder::ScratchFolder(bool withAssets) : ScratchFolder() {
  if (withAssets) {
    const char* gameDir = std::getenv("BOOMVALE_GAME_DIR");
    if (gameDir && fs::is_directory(gameDir)) {
      for (const auto& entry : fs::directory_iterator(gameDir)) {
        if (entry.is_regular_file() && entry.path().filename() != "scores.dat")
          fs::copy_file(entry.path(), path_ / entry.path().filename());
      }
    }
  }
  previous_ = fs::current_path();
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The old working folder is restored before the removal, so the process is not left inside a
  // folder that no longer exists.
  if (!previous_.empty()) fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace testing_support
