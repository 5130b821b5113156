/*
 * Saves a file whole by writing a fresh temporary file beside it, named by mkstemp, giving it the
 * old file's permissions, syncing it and renaming it over `path`. On any failure the temporary
 * file is unlinked and the old file stays as it was.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plat {
namespace {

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
  // stat follows a link, so a linked file's own permissions are kept.
  if (stat(path, &old) == 0) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::string& content) {
  std::string temp = std::string(path) + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool written = fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
  // close can report a write that failed late, so its result counts too.
  written = close(fd) == 0 && written;
  if (!written || std::rename(temp.c_str(), path) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
