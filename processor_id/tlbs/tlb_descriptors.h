// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/leaves_record.h>

namespace cpuidlib {

// A TLB that a leaf 2 descriptor byte names.
struct TlbDescriptor {
  uint8_t descriptor;
  uint8_t level;
  uint8_t type;       // cpuidlib_tlb_type
  uint8_t pageSizes;  // CPUIDLIB_PAGE_* bits
  uint16_t ways;      // 0: fully associative; kWaysNotSaid
  uint16_t entries;
};

// The table gives no associativity for some.
inline constexpr uint16_t kWaysNotSaid = CPUIDLIB_TLB_WAYS_NOT_SAID;

constexpr uint8_t kInstruction = CPUIDLIB_TLB_INSTRUCTION, kData = CPUIDLIB_TLB_DATA,
                  kShared = CPUIDLIB_TLB_UNIFIED;
constexpr uint8_t k4K = CPUIDLIB_PAGE_4K, k2M = CPUIDLIB_PAGE_2M, k4M = CPUIDLIB_PAGE_4M,
                  k1G = CPUIDLIB_PAGE_1G;

// Intel's table of leaf 2 descriptors (the SDM's "Encoding of CPUID Leaf 2
// Descriptors"), its TLBs. "Shared 2nd-Level TLB" is the one level 2; the
// rest, TLB0 and TLB1 alike, are level 1. 0x63 and 0xC3 name two TLBs
// each, a second array for 1 GB pages. 0xB1 holds 8 2 MB or 4 4 MB
// entries. 0xFE says leaf 0x18 describes them.
inline constexpr TlbDescriptor kTlbDescriptors[] = {
    {0x01, 1, kInstruction, k4K, 4, 32},
    {0x02, 1, kInstruction, k4M, 0, 2},
    {0x03, 1, kData, k4K, 4, 64},
    {0x04, 1, kData, k4M, 4, 8},
    {0x05, 1, kData, k4M, 4, 32},
    {0x0B, 1, kInstruction, k4M, 4, 4},
    {0x4F, 1, kInstruction, k4K, kWaysNotSaid, 32},
    {0x50, 1, kInstruction, k4K | k2M | k4M, kWaysNotSaid, 64},
    {0x51, 1, kInstruction, k4K | k2M | k4M, kWaysNotSaid, 128},
    {0x52, 1, kInstruction, k4K | k2M | k4M, kWaysNotSaid, 256},
    {0x55, 1, kInstruction, k2M | k4M, 0, 7},
    {0x56, 1, kData, k4M, 4, 16},
    {0x57, 1, kData, k4K, 4, 16},
    {0x59, 1, kData, k4K, 0, 16},
    {0x5A, 1, kData, k2M | k4M, 4, 32},
    {0x5B, 1, kData, k4K | k4M, kWaysNotSaid, 64},
    {0x5C, 1, kData, k4K | k4M, kWaysNotSaid, 128},
    {0x5D, 1, kData, k4K | k4M, kWaysNotSaid, 256},
    {0x61, 1, kInstruction, k4K, 0, 48},
    {0x63, 1, kData, k2M | k4M, 4, 32},
    {0x63, 1, kData, k1G, 4, 4},
    {0x64, 1, kData, k4K, 4, 512},
    {0x6A, 1, kData, k4K, 8, 64},
    {0x6B, 1, kData, k4K, 8, 256},
    {0x6C, 1, kData, k2M | k4M, 8, 128},
    {0x6D, 1, kData, k1G, 0, 16},
    {0x76, 1, kInstruction, k2M | k4M, 0, 8},
    {0xA0, 1, kData, k4K, 0, 32},
    {0xB0, 1, kInstruction, k4K, 4, 128},
    {0xB1, 1, kInstruction, k2M | k4M, 4, 8},
    {0xB2, 1, kInstruction, k4K, 4, 64},
    {0xB3, 1, kData, k4K, 4, 128},
    {0xB4, 1, kData, k4K, 4, 256},
    {0xB5, 1, kInstruction, k4K, 8, 64},
    {0xB6, 1, kInstruction, k4K, 8, 128},
    {0xBA, 1, kData, k4K, 4, 64},
    {0xC0, 1, kData, k4K | k4M, 4, 8},
    {0xC1, 2, kShared, k4K | k2M, 8, 1024},
    {0xC2, 1, kData, k4K | k2M, 4, 16},
    {0xC3, 2, kShared, k4K | k2M, 6, 1536},
    {0xC3, 2, kShared, k1G, 4, 16},
    {0xC4, 1, kData, k2M | k4M, 4, 32},
    {0xCA, 2, kShared, k4K, 4, 512},
};

}  // namespace cpuidlib
