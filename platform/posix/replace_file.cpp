#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace plat {
namespace {

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t count = pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

// The file a save really writes: `path` with its symbolic links followed, so that a linked score
// file is saved to the link's target and the link stays. A dangling link names the file it would
// create.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return path;
    std::string next(target, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    if (next[0] != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    path = next;
  }
  return path;
}

// The permissions the saved file gets: the old file's, or what creating it would have given.
mode_t ModeFor(int oldFd) {
  struct stat old;
  if (oldFd >= 0 && fstat(oldFd, &old) == 0) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Opens and locks the one temporary file of `target`'s saves. Its name is fixed, so a save that
// was killed halfway leaves nothing the next one doesn't reuse. The lock keeps two games from
// writing it at once; a waiter that wakes to find the name moved on (the other game renamed its
// file into place) opens the new one. -1 when the folder takes no new file (errno tells why).
int OpenLockedTemp(const std::string& temp) {
  for (;;) {
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat locked, named;
    int lockResult;
    while ((lockResult = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (lockResult != 0 || fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
      close(fd);
      errno = EINVAL;
      return -1;
    }
    if (stat(temp.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
        named.st_ino == locked.st_ino)
      return fd;
    close(fd);
  }
}

// Rewrites the open file itself. Used only where the folder takes no new file (a shared install
// whose score file alone is writable): the save can then not be atomic, but it is not lost.
bool SaveInPlace(int fd, const std::string& content) {
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return WriteAll(fd, content) && ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
         fsync(fd) == 0;
}

// 0 when the content is in place, else the errno of what failed (the temporary file is gone).
int SaveThroughTemp(int tempFd, int oldFd, const std::string& temp, const std::string& target,
                    const std::string& content) {
  bool written = ftruncate(tempFd, 0) == 0 && fchmod(tempFd, ModeFor(oldFd)) == 0 &&
                 WriteAll(tempFd, content) && fsync(tempFd) == 0;
  if (written && std::rename(temp.c_str(), target.c_str()) == 0) return 0;
  const int error = errno;
  unlink(temp.c_str());
  return error;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::string& content) {
  const std::string target = FinalTarget(path);
  // The old file keeps its rules: one the player may not write, or that is no regular file,
  // stays as it is.
  int oldFd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat old;
  if (oldFd < 0 ? errno != ENOENT : fstat(oldFd, &old) != 0 || !S_ISREG(old.st_mode)) {
    if (oldFd >= 0) close(oldFd);
    return false;
  }
  const std::string temp = target + ".new";
  int error;
  int tempFd = OpenLockedTemp(temp);
  if (tempFd >= 0) {
    error = SaveThroughTemp(tempFd, oldFd, temp, target, content);
    close(tempFd);
  } else {
    error = errno;
  }
  // A folder that takes no new file (or no renaming) leaves the file itself to rewrite.
  const bool saved =
      error == 0 || (oldFd >= 0 && (error == EACCES || error == EPERM) && SaveInPlace(oldFd, content));
  if (oldFd >= 0) close(oldFd);
  return saved;
}

}  // namespace plat
