// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "signatures/signature_key.h"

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
  // Leaf 2's descriptor 0x49 names the L3, where elsewhere it is the L2.
  kDescriptor49IsL3,
};

struct CacheErratum {
  SignatureKey key;
  CacheCorrection correction;
};

constexpr CacheErratum Erratum(uint32_t vendors, uint32_t family, Range model, Range stepping,
                               CacheCorrection correction) {
  CacheErratum erratum{};
  erratum.key.vendors = vendors;
  erratum.key.family = Range{family, family};
  erratum.key.model = model;
  erratum.key.stepping = stepping;
  erratum.correction = correction;
  return erratum;
}

// Every processor whose caches the library corrects; the most specific row
// that matches applies.
inline constexpr CacheErratum kCacheErrata[] = {
    // VIA C3 (Samuel 2, Ezra), 0x670 to 0x68F: the L2 in 0x80000006 ECX as
    // 0x80000005 lays out an L1.
    Erratum(CPUIDLIB_VENDOR_CENTAUR, 6, {7, 8}, kAnyValue, CacheCorrection::kL2InL1Layout),
    // VIA C3 Nehemiah stepping 1: its 64 KB L2 reported as 65 KB (Linux's
    // centaur_size_cache).
    Erratum(CPUIDLIB_VENDOR_CENTAUR, 6, {9, 9}, {1, 1}, CacheCorrection::kL2Of64KbAs65),
    // Xeon MP of family 0xF model 6: leaf 2's 0x49 is its L3 (Intel's
    // descriptor table, Linux's intel_cacheinfo).
    Erratum(CPUIDLIB_VENDOR_INTEL, 0xF, {6, 6}, kAnyValue, CacheCorrection::kDescriptor49IsL3),
};

}  // namespace cpuidlib
