// A page that saves scores.dat as the game does: each save adds its line to the file as it stands
// then. It reports the file as the page found it at its start; the test calls its saves. Its exit
// hook, which the page runs when it is hidden or left and soon after a change, saves as the game's
// does each time: with the line it was given last, if any, and otherwise the file as it stands.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/exit_hook.h"
#include "platform/replace_file.h"

namespace {

EM_JS(void, ReportStart, (const char* table), { Module.startTable = UTF8ToString(table); });

std::string ReadTable() {
  std::string content;
  FILE* file = std::fopen("scores.dat", "rb");
  if (!file) return content;
  char chunk[4096];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, count);
  std::fclose(file);
  return content;
}

std::string g_pending;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int save_line(const char* line) {
  const std::string added = *line ? std::string(line) + "\r\n" : std::string();
  std::string failure;
  const bool saved =
      plat::ReplaceFileContent("scores.dat", [&] { return ReadTable() + added; }, failure);
  if (!saved) std::printf("not saved: %s\n", failure.c_str());
  return saved;
}

extern "C" EMSCRIPTEN_KEEPALIVE void save_at_exit(const char* line) { g_pending = line; }

// Whether the hook still holds a line it did not save.
extern "C" EMSCRIPTEN_KEEPALIVE int pending_line() { return !g_pending.empty(); }

// A change the game makes, as a name entered: saved soon, by the page.
extern "C" EMSCRIPTEN_KEEPALIVE void change(const char* line) {
  g_pending = line;
  plat::ExitHookWorkChanged();
}

int main() {
  ReportStart(ReadTable().c_str());
  plat::SetExitHook([](bool) {
    if (save_line(g_pending.c_str())) g_pending.clear();
  });
  return 0;  // the page's runtime stays for the test's calls
}
