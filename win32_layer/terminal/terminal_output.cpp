// SPDX-License-Identifier: MIT
#include "terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace win32_layer {

namespace {

// Many screens' worth: a terminal that has left this much unread is not
// reading.
constexpr size_t kMostPiled = 1 << 20;

}  // namespace

// The terminal is opened anew, so that its own description, and not the
// shell's, is the one that does not block.
bool TerminalOutput::Open(std::string* why) {
  const auto fail = [&](const char* what) {
    *why = std::string(what) + ": " + std::strerror(errno);
    Close();
    return false;
  };
  const char* name = ttyname(STDOUT_FILENO);
  terminal_ = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (terminal_ < 0) return fail("cannot open the terminal");
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    return fail("cannot make a pseudo-terminal");
  }
  fcntl(master_, F_SETFL, O_NONBLOCK);
  const char* own = ptsname(master_);
  const int side = own != nullptr ? open(own, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  if (side < 0) return fail("cannot open a pseudo-terminal");
  // Bytes pass as they are written, whatever modes ncurses sets after.
  termios modes{};
  tcgetattr(side, &modes);
  cfmakeraw(&modes);
  tcsetattr(side, TCSANOW, &modes);
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) ioctl(side, TIOCSWINSZ, &size);
  stream_ = fdopen(side, "w");
  if (stream_ == nullptr) {
    close(side);
    return fail("cannot open a pseudo-terminal");
  }
  return true;
}

void TerminalOutput::SetSize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (stream_ != nullptr) ioctl(fileno(stream_), TIOCSWINSZ, &size);
}

void TerminalOutput::Close() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  for (int* descriptor : {&master_, &terminal_}) {
    if (*descriptor >= 0) close(*descriptor);
    *descriptor = -1;
  }
  pile_.clear();
}

void TerminalOutput::Write(const std::string& bytes) {
  Pump();
  pile_ += bytes;
  Pump();
}

void TerminalOutput::Pump() {
  if (stream_ != nullptr) std::fflush(stream_);
  char chunk[1 << 14];
  for (ssize_t n; master_ >= 0 && (n = read(master_, chunk, sizeof chunk)) > 0;) {
    pile_.append(chunk, static_cast<size_t>(n));
  }
  while (!pile_.empty() && terminal_ >= 0) {
    const ssize_t n = write(terminal_, pile_.data(), pile_.size());
    if (n > 0) {
      pile_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      break;
    } else {
      pile_.clear();  // the terminal is gone
    }
  }
  if (pile_.size() > kMostPiled) {
    pile_.clear();
    lost_ = true;
  }
}

bool TerminalOutput::TakeLost() {
  const bool lost = lost_;
  lost_ = false;
  return lost;
}

void TerminalOutput::Finish(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (Pump(); Pending(); Pump()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd wait = {terminal_, POLLOUT, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return;
  }
}

}  // namespace win32_layer
