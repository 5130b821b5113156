#include "scores/line_file.h"

#include <algorithm>

#include "platform/replace_file.h"
#include "world/bin_file.h"

namespace {

constexpr size_t kMaxLines = 5;       // all the score table reads
constexpr size_t kMaxText = 1023;     // the longest line the game writes
constexpr size_t kMaxScan = 1 << 20;  // bytes looked at: five written lines take about 5 KiB

}  // namespace

const std::string& CLineFile::Line(size_t index) const {
  static const std::string kEmpty;
  return index < m_lines.size() ? m_lines[index] : kEmpty;
}

void CLineFile::SetLine(size_t index, std::string text) {
  if (index < m_lines.size()) m_lines[index] = std::move(text);
}

bool CLineFile::Load(const char* path) {
  CBinFile file;
  if (!file.Open(path, "rb")) return false;
  std::vector<std::string> lines;
  std::string text;   // the line so far, up to the cut
  char last = '\0';   // the line's true last byte, for the CR of a CR LF
  size_t length = 0;  // the line's true length
  char chunk[4096];
  size_t scanned = 0;
  while (lines.size() < kMaxLines && scanned < kMaxScan) {
    size_t count = file.Read(chunk, std::min(sizeof chunk, kMaxScan - scanned));
    if (count == 0) break;
    scanned += count;
    for (size_t i = 0; i < count && lines.size() < kMaxLines; ++i) {
      if (chunk[i] != '\n') {
        if (text.size() < kMaxText) text += chunk[i];
        last = chunk[i];
        ++length;
        continue;
      }
      if (length > 0 && last == '\r') --length;
      text.resize(std::min(length, text.size()));
      lines.push_back(std::move(text));
      text.clear();
      length = 0;
      last = '\0';
    }
  }
  if (lines.empty()) return false;
  m_lines.swap(lines);
  return true;
}

bool CLineFile::Update(const char* path, const std::function<void(CLineFile&)>& edit,
                       std::string& failure) {
  const auto compose = [&] {
    m_lines.clear();
    Load(path);
    edit(*this);
    std::string content;
    for (const std::string& line : m_lines) {
      content += line;
      content += "\r\n";
    }
    return content;
  };
  return plat::ReplaceFileContent(path, compose, failure);
}
