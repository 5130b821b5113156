#include "scores/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "world/bin_file.h"

namespace {

bool ReadWhole(const char* path, std::string& data) {
  CBinFile file;
  if (!file.Open(path, "rb")) return false;
  char chunk[4096];
  while (size_t count = file.Read(chunk, sizeof chunk)) data.append(chunk, count);
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t count = write(fd, data.data() + done, data.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

// The permissions the saved file gets: the old file's, or what creating it would have given.
mode_t ModeFor(const char* path) {
  struct stat old;
  if (stat(path, &old) == 0) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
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
  std::string temp = std::string(path) + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool written = fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written || std::rename(temp.c_str(), path) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}
