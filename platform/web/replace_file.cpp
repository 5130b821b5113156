// Saving a file in the browser: under the lock every tab of the site shares (saved_files.js), the
// save takes the file as the site has it newest, makes the content from it, leaves that as the
// newest and stores the folder back. A save the page asked for already holds the lock and the
// folder; the game's own takes them itself. The file is written beside its place and then renamed
// into it, so it is whole or not at all.
#include "platform/replace_file.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "file_names.h"

namespace plat {
namespace {

EM_JS(int, PageIsSaving, (), { return Module.boomvaleStore.pageSaving() ? 1 : 0; });
EM_ASYNC_JS(int, BeginStoredSave, (), { return (await Module.boomvaleStore.begin()) ? 1 : 0; });
EM_ASYNC_JS(int, EndStoredSave, (), { return (await Module.boomvaleStore.end()) ? 1 : 0; });
EM_JS(void, TakeNewest, (const char* file), { Module.boomvaleStore.take(UTF8ToString(file)); });
EM_JS(void, LeaveNewest, (const char* file), { Module.boomvaleStore.leave(UTF8ToString(file)); });

// The file a save writes: the link's target for the game's linked scores.dat.
std::string Target(const char* path) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string(path);
}

// Writes `path` with what `compose` makes of its newest content, and leaves that as the newest:
// all in one step of the page's script, with no wait in which another save could come between.
bool ComposeOnNewest(const std::string& path, const std::function<std::string()>& compose,
                     std::string& failure) {
  TakeNewest(path.c_str());
  const std::string content = compose();
  const std::string temporary = path + names::kSaveTempSuffix;
  FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file && std::fwrite(content.data(), 1, content.size(), file) == content.size();
  if (file && std::fclose(file) != 0) written = false;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
    LeaveNewest(path.c_str());
    return true;
  }
  failure = std::strerror(errno);
  std::remove(temporary.c_str());
  return false;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::function<std::string()>& compose,
                        std::string& failure) {
  if (PageIsSaving()) return ComposeOnNewest(Target(path), compose, failure);
  if (!BeginStoredSave()) {
    EndStoredSave();
    failure = "the browser's storage cannot be read";
    return false;
  }
  const bool written = ComposeOnNewest(Target(path), compose, failure);
  if (!EndStoredSave() && written) {
    failure = "the browser's storage did not take it";
    return false;
  }
  return written;
}

}  // namespace plat
