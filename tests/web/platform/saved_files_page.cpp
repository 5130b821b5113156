// A page that saves scores.dat as the game does: each save adds its line to the file as it stands
// then. It reports the file as the page found it at its start; the test calls its saves, and its
// exit hook (which the page runs when it is hidden or left) adds the line it was given last.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/exit_hook.h"
#include "platform/replace_file.h"

namespace plat {
bool DialogHasKeys() { return false; }
}  // namespace plat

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
  const std::string text = line;
  std::string failure;
  const bool saved = plat::ReplaceFileContent(
      "scores.dat", [&] { return ReadTable() + text + "\r\n"; }, failure);
  if (!saved) std::printf("not saved: %s\n", failure.c_str());
  return saved;
}

extern "C" EMSCRIPTEN_KEEPALIVE void save_at_exit(const char* line) {
  g_pending = line;
  plat::SetExitHook([] {
    if (g_pending.empty()) return;
    save_line(g_pending.c_str());
    g_pending.clear();
  });
}

int main() {
  ReportStart(ReadTable().c_str());
  return 0;  // the page's runtime stays for the test's calls
}
