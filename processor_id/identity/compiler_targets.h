// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "signatures/row_text.h"

namespace cpuidlib {

// One of GCC's -march= targets: the instruction sets its code may hold
// without intrinsics, as those of the target below it in its line and the
// ones it adds. Extensions that only intrinsics emit (AES, SHA, RDRAND,
// XSAVE, SGX, HLE and RTM, Key Locker, AMX, SERIALIZE, ...) are left out:
// a program compiled for the target runs where all of these are usable.
struct TargetRow {
  RowText<20> name;
  RowText<20> below;    // nullptr at the end of its line
  RowText<12> release;  // the GCC release whose documentation lists it
  // Each feature added as its cpuidlib_feature plus 1, up to the first 0
  // (no C++ library here: an MSVC program links this without one).
  uint16_t adds[14];
};

template <typename Visit>
void ForEachFeatureAdded(const TargetRow& target, Visit visit) {
  for (uint16_t added : target.adds) {
    if (added == 0) return;
    visit(static_cast<cpuidlib_feature>(added - 1));
  }
}

extern const TargetRow kCompilerTargets[];
extern const size_t kCompilerTargetCount;

const TargetRow* FindCompilerTarget(const char* name);

// The compiler target for a processor whose design's target is given
// (nullptr for a processor the identity table does not hold): the first
// target down its line whose instruction sets are all usable (for a 64-bit
// design, of those with long mode), else its usable x86-64 level. A feature counts as usable also
// where the OS state is not known (a dump without XCR0). As the snapshot keeps it: an index into
// kCompilerTargets plus 1, kLevelTargetBase plus the x86-64 level, or 0 for none.
uint32_t ChooseCompilerTarget(const cpuidlib_snapshot& snapshot, const char* designTarget);
inline constexpr uint32_t kLevelTargetBase = 0x100;
const char* CompilerTargetName(uint32_t chosen);

}  // namespace cpuidlib
