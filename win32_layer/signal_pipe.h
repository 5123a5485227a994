#pragma once

#include <csignal>
#include <initializer_list>
#include <vector>

namespace win32_layer {

// Turns signals into bytes on a pipe, so that one wait for input also wakes
// for them. A signal that the process was started ignoring (as nohup does
// with SIGHUP) stays ignored.
class SignalPipe {
 public:
  bool Catch(std::initializer_list<int> signals);

  // Puts back what each signal did before, and closes the pipe.
  void Restore();

  int Descriptor() const;

  // The next signal caught, or 0.
  int Take();

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};

}  // namespace win32_layer
