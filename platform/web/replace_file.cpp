// Saving a file in the browser: the save takes the stored folder as it is now, under the lock
// every tab of the site shares (saved_files.js), makes the content from it and stores it back. A
// save the page asked for already holds the lock and the folder; the game's own takes them itself.
// The file is written beside its place and then renamed into it, so it is whole or not at all.
#include "platform/replace_file.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

EM_JS(int, PageIsSaving, (), { return Module.boomvaleStore.pageSaving() ? 1 : 0; });
EM_ASYNC_JS(int, BeginStoredSave, (), { return (await Module.boomvaleStore.begin()) ? 1 : 0; });
EM_ASYNC_JS(int, EndStoredSave, (), { return (await Module.boomvaleStore.end()) ? 1 : 0; });

// The file a save writes: the link's target for the game's linked scores.dat.
std::string Target(const char* path) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string(path);
}

bool WriteWhole(const std::string& path, const std::string& content, std::string& failure) {
  const std::string temporary = path + ".new";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file && std::fwrite(content.data(), 1, content.size(), file) == content.size();
  if (file && std::fclose(file) != 0) written = false;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  failure = std::strerror(errno);
  std::remove(temporary.c_str());
  return false;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::function<std::string()>& compose,
                        std::string& failure) {
  if (PageIsSaving()) return WriteWhole(Target(path), compose(), failure);
  if (!BeginStoredSave()) {
    EndStoredSave();
    failure = "the browser's storage cannot be read";
    return false;
  }
  const bool written = WriteWhole(Target(path), compose(), failure);
  if (!EndStoredSave() && written) {
    failure = "the browser's storage did not take it";
    return false;
  }
  return written;
}

}  // namespace plat
