// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace win32_layer {

// The signals the terminal backend catches and reports: every one whose
// default action ends the process and that is not a fault, so that the
// terminal is given back first, the real-time ones too; SIGTSTP, on which it
// gives the terminal back and stops; then SIGCONT, after which the
// terminal's modes and screen are put back, and SIGWINCH, which it reports
// as a resize. Earlier ones are taken first, so that a signal that ends the
// dialog is taken before a storm of resizes.
const std::vector<int>& ReportedSignals();

}  // namespace win32_layer
