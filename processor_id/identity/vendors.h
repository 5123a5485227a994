// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

namespace cpuidlib {

// The CPUIDLIB_VENDOR_* bit of a twelve-byte vendor text;
// CPUIDLIB_VENDOR_UNKNOWN for one not known.
uint32_t VendorFromText(const char* text);

}  // namespace cpuidlib
