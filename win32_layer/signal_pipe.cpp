#include "signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace win32_layer {

namespace {

int pipeEnds[2] = {-1, -1};

void Forward(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A full pipe already holds enough to wake the wait.
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace

bool SignalPipe::Catch(std::initializer_list<int> signals) {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  for (int signal : signals) {
    Saved saved{signal, {}};
    if (sigaction(signal, nullptr, &saved.action) != 0 || saved.action.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = Forward;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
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
  unsigned char byte;
  return read(pipeEnds[0], &byte, 1) == 1 ? byte : 0;
}

}  // namespace win32_layer
