// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

// Processors known to report a cache wrongly, and what they mean.
enum class CacheCorrection {
  kNone,
  // 0x80000006 ECX laid out as 0x80000005's: the L2's size in kilobytes in
  // [31:24] and its ways in [23:16], where it is read as [31:16] and a code
  // in [15:12].
  kL2InL1Layout,
  // An L2 of 64 KB reported as 65 KB in 0x80000006 ECX[31:16].
  kL2Of64KbAs65,
};

struct CacheErratum {
  uint32_t vendor;                         // a CPUIDLIB_VENDOR_* bit
  uint32_t firstSignature, lastSignature;  // leaf 1 EAX, masked with signatureMask
  uint32_t signatureMask;
  CacheCorrection correction;
  const char* what;
};

// Every processor whose caches the library corrects.
inline constexpr CacheErratum kCacheErrata[] = {
    {CPUIDLIB_VENDOR_CENTAUR, 0x670, 0x68F, 0xFFF, CacheCorrection::kL2InL1Layout,
     "VIA C3 (Samuel 2, Ezra): the L2 in 0x80000006 ECX as 0x80000005 lays out an L1"},
    {CPUIDLIB_VENDOR_CENTAUR, 0x691, 0x691, 0xFFF, CacheCorrection::kL2Of64KbAs65,
     "VIA C3 Nehemiah stepping 1: its 64 KB L2 reported as 65 KB (Linux's centaur_size_cache)"},
};

}  // namespace cpuidlib
