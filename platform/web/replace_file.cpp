// Saving a file in the browser (saved_files.js keeps it in the site's storage). A save the page
// makes when it is hidden or left runs at once, inside the page's handler. The game's own save
// hands its work to the store and waits: the store calls back, in one step of the page's script,
// to make the content from the newest copy of the file any tab left, and then keeps the result.
// The file is written beside its place and then renamed into it, so it is whole or not at all.
#include "platform/replace_file.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_names.h"

namespace plat {
namespace {

EM_JS(int, PageIsSaving, (), { return Module.boomvaleStore.pageSaving() ? 1 : 0; });
EM_ASYNC_JS(int, StoreSavedFile, (const char* file),
            { return (await Module.boomvaleStore.save(UTF8ToString(file))) ? 1 : 0; });
EM_JS(void, TakeNewest, (const char* file), { Module.boomvaleStore.takeNewest(UTF8ToString(file)); });
EM_JS(int, KeepAsNewest, (const char* file),
      { return Module.boomvaleStore.keepAsNewest(UTF8ToString(file)) ? 1 : 0; });

// The game's save waiting for the store's call.
struct PendingSave {
  const char* path;
  const std::function<std::string()>* compose;
  std::string failure;
};
PendingSave* g_pending = nullptr;

// Writes `path` with what `compose` makes of its newest content and leaves that as the newest:
// all in one step of the page's script, with no wait in which another save could come between.
// False when the file could not be written or no storage kept it.
bool ComposeOnNewest(const char* path, const std::function<std::string()>& compose,
                     std::string& failure) {
  TakeNewest(path);
  const std::string content = compose();
  const std::string temporary = std::string(path) + names::kSaveTempSuffix;
  FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file && std::fwrite(content.data(), 1, content.size(), file) == content.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written || std::rename(temporary.c_str(), path) != 0) {
    failure = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  if (KeepAsNewest(path)) return true;
  failure = "this browser keeps no data for the site";
  return false;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::function<std::string()>& compose,
                        std::string& failure) {
  if (PageIsSaving()) return ComposeOnNewest(path, compose, failure);
  PendingSave pending{path, &compose, "this browser keeps no data for the site"};
  g_pending = &pending;
  const bool stored = StoreSavedFile(path);
  g_pending = nullptr;
  if (!stored) failure = pending.failure;
  return stored;
}

}  // namespace plat

// The store's call back for the game's waiting save; false when nothing could be made.
extern "C" EMSCRIPTEN_KEEPALIVE int boomvale_compose_saved_file() {
  plat::PendingSave* pending = plat::g_pending;
  return pending && plat::ComposeOnNewest(pending->path, *pending->compose, pending->failure);
}
