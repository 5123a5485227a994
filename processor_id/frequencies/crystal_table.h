// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

namespace cpuidlib {

struct NominalCrystal {
  uint32_t model;  // of Intel's family 6
  uint32_t hz;
};

// The core crystal clock of the processors whose leaf 0x15 gives the TSC's
// ratio but not the crystal (ECX 0): the table "Nominal Core Crystal Clock
// Frequency" of Intel's SDM, volume 3B, in "Determining the Processor Base
// Frequency" (the edition of May 2019, 325462-070US, and since).
inline constexpr NominalCrystal kNominalCrystals[] = {
    {0x4E, 24000000}, {0x5E, 24000000},  // 6th generation Core: Skylake
    {0x8E, 24000000}, {0x9E, 24000000},  // 7th generation Core: Kaby Lake
    {0x55, 25000000},                    // Xeon Scalable
    {0x5F, 25000000},                    // Atom C3000 (Denverton)
    {0x5C, 19200000},                    // Goldmont, not its Xeon
};

}  // namespace cpuidlib
