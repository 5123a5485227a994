// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

namespace cpuidlib {

// What an associativity code of 0x80000006 (its L2 and L3, and its and
// 0x80000019's TLBs) says of the ways.
struct WaysOfCode {
  enum Kind : uint8_t {
    kNone,       // no cache
    kExact,      // ways is the count; 0 fully associative
    kAtLeast,    // ways is the least of a range
    kUnknown,    // a reserved code
    kElsewhere,  // given by leaf 4 (Intel's 7) or 0x8000001D (AMD's 9)
  } kind;
  uint8_t ways;
};

// AMD's current table, whose codes stand for ranges ("8 to 15 ways"), and
// Intel's, whose codes are counts. Other vendors kept to the exact counts of
// the table AMD first published, which Intel's repeats.
inline constexpr WaysOfCode kAmdWays[16] = {
    {WaysOfCode::kNone, 0},      {WaysOfCode::kExact, 1},    {WaysOfCode::kExact, 2},
    {WaysOfCode::kExact, 3},     {WaysOfCode::kAtLeast, 4},  {WaysOfCode::kAtLeast, 6},
    {WaysOfCode::kAtLeast, 8},   {WaysOfCode::kUnknown, 0},  {WaysOfCode::kAtLeast, 16},
    {WaysOfCode::kElsewhere, 0}, {WaysOfCode::kAtLeast, 32}, {WaysOfCode::kAtLeast, 48},
    {WaysOfCode::kAtLeast, 64},  {WaysOfCode::kAtLeast, 96}, {WaysOfCode::kAtLeast, 128},
    {WaysOfCode::kExact, 0},
};
inline constexpr WaysOfCode kIntelWays[16] = {
    {WaysOfCode::kNone, 0},    {WaysOfCode::kExact, 1},     {WaysOfCode::kExact, 2},
    {WaysOfCode::kUnknown, 0}, {WaysOfCode::kExact, 4},     {WaysOfCode::kUnknown, 0},
    {WaysOfCode::kExact, 8},   {WaysOfCode::kElsewhere, 0}, {WaysOfCode::kExact, 16},
    {WaysOfCode::kUnknown, 0}, {WaysOfCode::kExact, 32},    {WaysOfCode::kExact, 48},
    {WaysOfCode::kExact, 64},  {WaysOfCode::kExact, 96},    {WaysOfCode::kExact, 128},
    {WaysOfCode::kExact, 0},
};

}  // namespace cpuidlib
