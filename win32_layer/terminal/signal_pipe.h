// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <cstddef>
#include <vector>

namespace win32_layer {

// Turns signals into a wake-up byte on a pipe, so that one wait for input
// also wakes for them. Each signal is remembered in a flag of its own, so
// that however many arrive, none is lost and a storm of one kind is taken
// once. A signal that the process was started ignoring (as nohup does with
// SIGHUP) stays ignored.
class SignalPipe {
 public:
  // False, with errno set, when the pipe cannot be made; nothing is caught.
  bool Catch(const int* signals, size_t count);

  // Puts back what each signal did before, and closes the pipe.
  void Restore();

  int Descriptor() const;

  // A signal that has come, in the order given to Catch, or 0. Empties the
  // pipe: call it until it gives 0 before waiting again.
  int Take();

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};

}  // namespace win32_layer
