#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>

#include "file_names.h"

namespace plat {
namespace {

// How long a save waits for a lock another program holds: a save of its own takes moments, so a
// lock held longer than this is not another game saving, and the save gives up.
constexpr int kLockTries = 200;
constexpr std::chrono::milliseconds kLockNap{10};  // 2 s in all

// A descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

// What went wrong with `path`, for the player (a folder or FIFO put in its place meanwhile says
// what it is).
std::string Why(const std::string& path, int error) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return path + " is not a regular file";
  return path + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::string& data, off_t at) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t count =
        pwrite(fd, data.data() + done, data.size() - done, at + static_cast<off_t>(done));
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

// The lock file of a target's saves, open; -1 when none can be had (a folder that takes no new
// file, or a name taken by a folder). It is the user's own regular file, which nobody else may
// open, so nobody else can hold its lock. Anything else at its name was planted there (a link, a
// FIFO, another user's file, one others may open): that entry goes, the name only, and a fresh
// file takes its place. Nothing found there is followed, and O_NONBLOCK keeps a FIFO from holding
// up the open.
int OpenLockFile(const std::string& lock) {
  for (int tries = 0; tries < 3; ++tries) {
    const int fd =
        open(lock.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info;
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 077) == 0)
      return fd;
    if (fd >= 0) close(fd);
    if (unlink(lock.c_str()) != 0 && errno != ENOENT) return -1;
  }
  return -1;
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
// halfway leaves nothing the next one doesn't clear away. Saves to one file take turns, so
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
// whose score file alone is writable): the save can then not be atomic, but it is not lost. The
// new content is first written after the old, so that the room it needs is the file's before the
// old content is touched: a disk too full for it leaves the old content whole, cut back to it.
bool SaveInPlace(int fd, const std::string& content) {
  struct stat old;
  if (fstat(fd, &old) != 0) return false;
  if (WriteAll(fd, content, old.st_size)) {
    return WriteAll(fd, content, 0) && ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
           fsync(fd) == 0;
  }
  const int error = errno;
  if (ftruncate(fd, old.st_size) == 0) errno = error;  // cutting takes no room
  return false;
}

// 0 when the content is in place, else the errno of what failed (the temporary file is gone).
int SaveThroughTemp(int oldFd, const std::string& temp, const std::string& target,
                    const std::string& content) {
  int tempFd = CreateTemp(temp);
  if (tempFd < 0) return errno;
  bool written =
      fchmod(tempFd, ModeFor(oldFd)) == 0 && WriteAll(tempFd, content, 0) && fsync(tempFd) == 0;
  int error = written && std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (error != 0) unlink(temp.c_str());
  close(tempFd);
  return error;
}

// The save gives up on a lock another program has held for longer than a save takes: says so in
// `failure`, and fails.
bool FailOnHeldLock(const std::string& path, std::string& failure) {
  failure = path + " is held by another program";
  return false;
}

}  // namespace

bool ReplaceFileContent(const char* path, const std::function<std::string()>& compose,
                        std::string& failure) {
  const std::string target = FinalTarget(path);
  // Nothing is made beside what is no regular file (a link to /dev/zero names a device).
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    failure = target + " is not a regular file";
    return false;
  }
  // Saves to one file take turns: each holds the lock until its file is in place. A file system
  // that takes no lock (some network ones) is saved to without one.
  const std::string lockName = target + names::kSaveLockSuffix;
  const Descriptor lock(OpenLockFile(lockName));
  if (lock.Get() >= 0 && !LockWithin(lock.Get()) && errno == EWOULDBLOCK)
    return FailOnHeldLock(lockName, failure);
  // The old file keeps its rules: one the user may not write, or that is no regular file, stays
  // as it is.
  const Descriptor old(open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (old.Get() < 0 ? errno != ENOENT : fstat(old.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    failure = Why(target, errno);
    return false;
  }
  // Without a lock file (its folder takes no new file) the old file itself is locked.
  if (lock.Get() < 0 && old.Get() >= 0 && !LockWithin(old.Get()) && errno == EWOULDBLOCK)
    return FailOnHeldLock(target, failure);
  const std::string content = compose();
  const std::string temp = target + names::kSaveTempSuffix;
  const int error = SaveThroughTemp(old.Get(), temp, target, content);
  if (error == 0) return true;
  // A folder that takes no new file (or no renaming) leaves the file itself to rewrite.
  if (old.Get() < 0 || (error != EACCES && error != EPERM)) {
    failure = Why(temp, error);
    return false;
  }
  if (SaveInPlace(old.Get(), content)) return true;
  failure = Why(target, errno);
  return false;
}

}  // namespace plat
