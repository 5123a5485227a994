// SPDX-License-Identifier: MIT
#include "signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace win32_layer {

namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t pending[NSIG];

void Forward(int signal) {
  const int saved = errno;
  pending[signal] = 1;
  const unsigned char wake = 0;
  // When the pipe is full, the bytes in it wake the wait already.
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &wake, 1);
  errno = saved;
}

}  // namespace

bool SignalPipe::Catch(const int* signals, size_t count) {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  for (size_t i = 0; i < count; ++i) {
    Saved saved{signals[i], {}};
    if (sigaction(saved.signal, nullptr, &saved.action) != 0 ||
        saved.action.sa_handler == SIG_IGN) {
      continue;
    }
    pending[saved.signal] = 0;
    struct sigaction action {};
    action.sa_handler = Forward;
    sigemptyset(&action.sa_mask);
    sigaction(saved.signal, &action, nullptr);
    saved_.push_back(saved);
  }
  return true;
}

void SignalPipe::Restore() {
  for (const Saved& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
  saved_.clear();
  for (int& end : pipeEnds) {
    if (end >= 0) close(end);
    end = -1;
  }
}

int SignalPipe::Descriptor() const { return pipeEnds[0]; }

int SignalPipe::Take() {
  unsigned char bytes[256];
  while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
  }
  for (const Saved& saved : saved_) {
    if (pending[saved.signal] != 0) {
      pending[saved.signal] = 0;
      return saved.signal;
    }
  }
  return 0;
}

}  // namespace win32_layer
