#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

namespace plat {
namespace {

// How long a save waits for a lock another program holds: a save of its own takes moments, so a
// lock held longer than this is not another game saving, and the save gives up.
constexpr int kLockTries = 200;
constexpr std::chrono::milliseconds kLockNap{10};  // 2 s in all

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

// Takes `fd`'s exclusive lock, waiting a bounded time; false with errno EWOULDBLOCK when it stays
// held, or with the errno of a file that takes no lock.
bool LockWithin(int fd) {
  for (int tries = 0; tries < kLockTries; ++tries) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    std::this_thread::sleep_for(kLockNap);
  }
  errno = EWOULDBLOCK;
  return false;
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

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions the saved file gets: the old file's, or what creating it would have given.
mode_t ModeFor(int oldFd) {
  struct stat old;
  if (oldFd >= 0 && fstat(oldFd, &old) == 0) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Creates the one temporary file of a save, fresh. Its name is fixed, so that a save killed
// halfway leaves nothing the next one doesn't clear away. Saves in one folder take turns, so
// whatever already stands at the name is no save's own: a file left by a killed save, or something
// planted there (a link to a file elsewhere, a FIFO). Only that entry goes, never what it links to,
// and nothing found there is ever opened. -1 when the name stays taken (a folder) or the folder
// takes no new file; errno tells which.
int CreateTemp(const std::string& temp) {
  for (int tries = 0; tries < 3; ++tries) {
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (unlink(temp.c_str()) != 0 && errno != ENOENT) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Rewrites the open file itself. Used only where the folder takes no new file (a shared install
// whose score file alone is writable): the save can then not be atomic, but it is not lost.
bool SaveInPlace(int fd, const std::string& content) {
  return LockWithin(fd) && WriteAll(fd, content) &&
         ftruncate(fd, static_cast<off_t>(content.size())) == 0 && fsync(fd) == 0;
}

// 0 when the content is in place, else the errno of what failed (the temporary file is gone).
int SaveThroughTemp(int oldFd, const std::string& temp, const std::string& target,
                    const std::string& content) {
  int tempFd = CreateTemp(temp);
  if (tempFd < 0) return errno;
  bool written =
      fchmod(tempFd, ModeFor(oldFd)) == 0 && WriteAll(tempFd, content) && fsync(tempFd) == 0;
  int error = written && std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (error != 0) unlink(temp.c_str());
  close(tempFd);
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
  // Saves in one folder take turns: each holds the folder's lock until its file is in place. A
  // folder that takes no lock (some network file systems) is saved to without one.
  const int folderFd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool saved = false;
  if (folderFd < 0 || LockWithin(folderFd) || errno != EWOULDBLOCK) {
    const int error = SaveThroughTemp(oldFd, target + ".new", target, content);
    // A folder that takes no new file (or no renaming) leaves the file itself to rewrite.
    saved = error == 0 ||
            (oldFd >= 0 && (error == EACCES || error == EPERM) && SaveInPlace(oldFd, content));
  }
  if (folderFd >= 0) close(folderFd);
  if (oldFd >= 0) close(oldFd);
  return saved;
}

}  // namespace plat
