// What the score file tests share: an old table to start from, saving a new one as the game does
// and reading a file back whole.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scores/line_file.h"

namespace score_files {

inline constexpr char kOld[] = "Old\t100\r\nOld\t90\r\nOld\t80\r\nOld\t70\r\nOld\t60\r\n";

// What a case that plants something at a name the save uses starts from: the old table in
// "scores.dat" and, outside the game's folder, a file no save may write through a planted link,
// beside a name a link to nothing points at, which no save may make.
inline constexpr char kVictim[] = "outside/victim.txt";
inline constexpr char kVictimText[] = "not the game's\n";
inline constexpr char kNowhere[] = "outside/made.txt";

inline void OldTableAndVictim() {
  std::ofstream("scores.dat", std::ios::binary) << kOld;
  std::filesystem::create_directory("outside");
  std::ofstream(kVictim, std::ios::binary) << kVictimText;
}

// The five lines "<name><TAB><index>" that SaveTable writes, with their line ends.
inline std::string Table(const std::string& name) {
  std::string table;
  for (int k = 0; k < 5; ++k) table += name + "\t" + std::to_string(k) + "\r\n";
  return table;
}

// Saves Table(name) to "scores.dat" the way the game saves; false, with the reason in `failure`,
// when nothing was saved.
inline bool SaveTable(const std::string& name, std::string& failure) {
  return CLineFile().Update(
      "scores.dat",
      [&name](CLineFile& file) {
        file.SetCount(5);
        for (size_t k = 0; k < 5; ++k) file.SetLine(k, name + "\t" + std::to_string(k));
      },
      failure);
}

inline bool SaveTable(const std::string& name) {
  std::string failure;
  return SaveTable(name, failure);
}

#ifndef _WIN32
// Games ending at one moment: runs `prepare(i)` and then `save(i)` for each i below `count` in a
// process of its own, every save released at once after every preparation. `meanwhile` runs over
// and over until all have ended. True when every save returned true.
inline bool SaveAtOnce(int count, const std::function<void(int)>& prepare,
                       const std::function<bool(int)>& save,
                       const std::function<void()>& meanwhile) {
  int ready[2];  // a byte from each game once prepared
  int gate[2];   // closed to release the saves
  if (pipe(ready) != 0) return false;
  if (pipe(gate) != 0) return false;
  std::vector<pid_t> games;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      close(gate[1]);
      prepare(i);
      if (write(ready[1], "r", 1) != 1) _exit(2);
      close(ready[1]);
      char byte;
      while (read(gate[0], &byte, 1) < 0 && errno == EINTR) {
      }
      _exit(save(i) ? 0 : 1);
    }
    if (pid > 0) games.push_back(pid);
  }
  close(ready[1]);
  close(gate[0]);
  char byte;
  for (size_t prepared = 0; prepared < games.size();) {
    const ssize_t got = read(ready[0], &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;  // a game ended before it was ready
    if (got == 1) ++prepared;
  }
  close(ready[0]);
  close(gate[1]);
  bool all = static_cast<int>(games.size()) == count;
  for (size_t running = games.size(); running > 0;) {
    meanwhile();
    usleep(1000);
    for (pid_t& pid : games) {
      int status = 0;
      if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        all = all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid = 0;
        --running;
      }
    }
  }
  return all;
}
#endif

inline std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace score_files
