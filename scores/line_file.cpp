#include "scores/line_file.h"

#include "platform/replace_file.h"
#include "world/bin_file.h"

namespace {

bool ReadWhole(const char* path, std::string& data) {
  CBinFile file;
  if (!file.Open(path, "rb")) return false;
  char chunk[4096];
  while (size_t count = file.Read(chunk, sizeof chunk)) data.append(chunk, count);
  return true;
}

}  // namespace

const std::string& CLineFile::Line(size_t index) const {
  static const std::string kEmpty;
  return index < m_lines.size() ? m_lines[index] : kEmpty;
}

void CLineFile::SetLine(size_t index, std::string text) {
  if (index < m_lines.size()) m_lines[index] = std::move(text);
}

bool CLineFile::Load(const char* path) {
  std::string data;
  if (!ReadWhole(path, data)) return false;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t lf = data.find('\n'); lf != std::string::npos; lf = data.find('\n', start)) {
    size_t end = lf > start && data[lf - 1] == '\r' ? lf - 1 : lf;
    lines.emplace_back(data, start, end - start);
    start = lf + 1;
  }
  if (lines.empty()) return false;
  m_lines.swap(lines);
  return true;
}

bool CLineFile::Save(const char* path) const {
  std::string content;
  for (const std::string& line : m_lines) {
    content += line;
    content += "\r\n";
  }
  return plat::ReplaceFileContent(path, content);
}
