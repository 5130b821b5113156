// A text file as a list of lines: read whole, written whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CLineFile {
 public:
  virtual ~CLineFile() = default;

  // Replaces the lines by the file's first five LF-terminated lines, each cut at 1023 characters
  // (a CR just before an LF belongs to the line end; text after the last LF is not a line). Only
  // the file's first MiB is looked at. False, with the lines kept, when the file is no regular
  // file, can't be read or holds no LF there.
  bool Load(const char* path);
  // Reads `path` as Load does (no lines when it cannot), lets `edit` change the lines and writes
  // them back, each followed by CR LF, to `path` or to its target when it is a symbolic link. No
  // other save to the file comes between the reading and the writing. The new content goes to a
  // temporary file beside it that then replaces it, so a failed or interrupted save leaves the old
  // file as it was; only in a folder that takes no new file is a writable file rewritten in place.
  // A file the caller may not write, or that is no regular file, stays as it is. False, with the
  // reason in `failure`, when nothing was saved.
  bool Update(const char* path, const std::function<void(CLineFile&)>& edit,
              std::string& failure);

  void SetCount(size_t count) { m_lines.resize(count); }
  size_t Count() const { return m_lines.size(); }
  // The line at `index`, or an empty line outside the list.
  const std::string& Line(size_t index) const;
  void SetLine(size_t index, std::string text);

 private:
  std::vector<std::string> m_lines;
};
