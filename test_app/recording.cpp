// SPDX-License-Identifier: MIT
#include "recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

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

}  // namespace

bool WriteRecording(const std::string& path, const std::string& text, std::string* why) {
  // Standard output is told of once, when it is closed at the end.
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  // A device or a pipe (/dev/stdout, a FIFO) is written as it is, never
  // replaced; a link is replaced, not followed.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      *why = std::strerror(EISDIR);
      return false;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    int error = fd < 0 ? errno : WriteAll(fd, text);
    if (fd >= 0 && close(fd) != 0 && error == 0) error = errno;
    if (error != 0) *why = std::strerror(error);
    return error == 0;
  }
  const size_t slash = path.rfind('/');
  std::string temporary =
      (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".test_cpuid-record-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *why = std::string("cannot create a file in its folder: ") + std::strerror(errno);
    return false;
  }
  // As a file created with the default permissions would be.
  const mode_t mask = umask(0);
  umask(mask);
  int error = fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  if (error == 0) error = WriteAll(fd, text);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    *why = std::strerror(error);
    unlink(temporary.c_str());
  }
  return error == 0;
}
