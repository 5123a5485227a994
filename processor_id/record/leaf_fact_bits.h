// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

namespace cpuidlib {

// Bits of cpuidlib_leaf_facts.present.
inline constexpr uint32_t kSgxPresent = 1u << 0;
inline constexpr uint32_t kTdxGuest = 1u << 1;
inline constexpr uint32_t kRdtPresent = 1u << 2;
inline constexpr uint32_t kProcessorTracePresent = 1u << 3;

}  // namespace cpuidlib
