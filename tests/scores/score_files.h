// What the score file tests share: an old table to start from and reading a file back whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace score_files {

inline constexpr char kOld[] = "Old\t100\r\nOld\t90\r\nOld\t80\r\nOld\t70\r\nOld\t60\r\n";

inline std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace score_files
