// A text file as a list of lines: read whole, written whole.
#pragma once

#include <string>
#include <vector>

class CLineFile {
 public:
  virtual ~CLineFile() = default;

  // Replaces the lines by the file's LF-terminated lines (a CR just before an LF belongs to the
  // line end; text after the last LF is not a line). False, with the lines kept, when the file
  // can't be read or holds no LF.
  bool Load(const char* path);
  // Writes every line followed by CR LF. The new content goes to a temporary file in the same
  // folder that then replaces `path`, so a failed or interrupted save leaves the old file as it
  // was. False when anything fails.
  bool Save(const char* path) const;

  void SetCount(size_t count) { m_lines.resize(count); }
  size_t Count() const { return m_lines.size(); }
  // The line at `index`, or an empty line outside the list.
  const std::string& Line(size_t index) const;
  void SetLine(size_t index, std::string text);

 private:
  std::vector<std::string> m_lines;
};
