// SPDX-License-Identifier: MIT
#include "reported_signals.h"

#include <csignal>

namespace win32_layer {

const std::vector<int>& ReportedSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1,
                             SIGUSR2, SIGALRM, SIGPIPE, SIGPROF,   SIGVTALRM,
                             SIGXCPU, SIGXFSZ, SIGPWR,  SIGSTKFLT, SIGIO};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
    list.push_back(SIGTSTP);
    list.push_back(SIGCONT);
    list.push_back(SIGWINCH);
    return list;
  }();
  return signals;
}

}  // namespace win32_layer
