// SPDX-License-Identifier: MIT
#include "recording.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal ignored (as nohup ignores SIGHUP) ends nothing when it comes.
bool Ignored(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

// 0, or why not.
int WriteAll(int fd, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n > 0) written += static_cast<size_t>(n);
    if (n == 0) return EIO;
    if (n < 0 && errno != EINTR) return errno;
  }
  return 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether path is a link that leads, link by link, to something other than
// a regular file (a device, a pipe, a terminal), or through /proc's links
// to a process's open files, as /dev/stdout does: what a redirect writes
// through, and no file to replace.
bool LinkToWriteThrough(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return false;
    struct statfs folder {};
    if (statfs(FolderOf(path).c_str(), &folder) == 0 && folder.f_type == PROC_SUPER_MAGIC) {
      return true;
    }
    char target[PATH_MAX];
    const ssize_t size = readlink(path.c_str(), target, sizeof target - 1);
    if (size < 0) return false;
    const std::string next(target, static_cast<size_t>(size));
    path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
    if (lstat(path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode)) {
      return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
    }
  }
  return false;
}

int WriteInPlace(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  int error = fd < 0 ? errno : WriteAll(fd, text);
  if (fd >= 0 && close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The file that replaces another takes its permissions, and its owner and group
// where the process may give them; a new one the mode that the umask gives.
int TakeMode(int fd, const struct stat* replaced) {
  if (replaced == nullptr) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  }
  // The owner and group, else the group alone, else neither.
  [[maybe_unused]] const bool owned = fchown(fd, replaced->st_uid, replaced->st_gid) == 0 ||
                                      fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) == 0;
  return fchmod(fd, replaced->st_mode & 0777) == 0 ? 0 : errno;
}

// 0, or why not; folder tells whether the new file could not be made.
int Replace(const std::string& path, const std::string& text, const struct stat* replaced,
            bool* folder) {
  std::string temporary = FolderOf(path) + "/.test_cpuid-record-XXXXXX";
  // The signals that end the program wait until the new file is in place
  // or gone: none of them can leave it behind, and one that came meanwhile
  // leaves the path as it was.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signal : kEndingSignals) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &before);
  const int fd = mkstemp(temporary.data());
  *folder = fd < 0;
  int error = fd < 0 ? errno : TakeMode(fd, replaced);
  if (fd >= 0) {
    if (error == 0) error = WriteAll(fd, text);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    sigset_t pending;
    sigpending(&pending);
    for (int signal : kEndingSignals) {
      if (error == 0 && sigismember(&pending, signal) == 1 && !Ignored(signal)) error = EINTR;
    }
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return error;
}

}  // namespace

bool WriteRecording(const std::string& path, const std::string& text, std::string* why) {
  int error = 0;
  bool folder = false;
  struct stat status {};
  const bool exists = lstat(path.c_str(), &status) == 0;
  if (path == "-") {
    error = WriteAll(STDOUT_FILENO, text);
  } else if (exists && S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if ((exists && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) ||
             LinkToWriteThrough(path)) {
    error = WriteInPlace(path, text);
  } else if (exists && S_ISREG(status.st_mode)) {
    // As a redirect would, only a file the user may write.
    error = faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
    if (error == 0) error = Replace(path, text, &status, &folder);
  } else {
    error = Replace(path, text, nullptr, &folder);
  }
  if (error != 0) {
    *why = (folder ? std::string("cannot create a file in its folder: ") : std::string()) +
           std::strerror(error);
  }
  return error == 0;
}
