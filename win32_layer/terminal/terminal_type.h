// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace win32_layer {

// Why a terminal of this type (TERM's value, or none) on standard output
// cannot show a dialog, or nothing if it can.
std::string WhyUnusable(const char* term);

}  // namespace win32_layer
