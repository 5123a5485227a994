// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

namespace cpuidlib {

enum class CacheKind : uint8_t { kData = 1, kInstruction = 2, kUnified = 3 };

// A cache that a leaf 2 descriptor byte names.
struct CacheDescriptor {
  uint8_t descriptor;
  uint8_t level;
  CacheKind kind;
  uint16_t ways;  // 0: fully associative
  uint32_t kilobytes;
  uint16_t line;
};

// Intel's table of leaf 2 descriptors (the SDM's "Encoding of CPUID Leaf 2
// Descriptors"), its caches alone: TLBs, prefetching and trace caches (whose
// size counts micro-ops) are left out. 0x39 to 0x3E (sectored L2s of the
// Celerons of family 0xF) and 0x81 stand only in earlier editions. 0x49 is here as the L2 it is on
// all but the Xeon MP of family 0xF model 6, where it is an L3; 0x40 (no further level) and 0xFF
// (see leaf 4) describe no cache.
inline constexpr CacheDescriptor kCacheDescriptors[] = {
    {0x06, 1, CacheKind::kInstruction, 4, 8, 32},  {0x08, 1, CacheKind::kInstruction, 4, 16, 32},
    {0x09, 1, CacheKind::kInstruction, 4, 32, 64}, {0x0A, 1, CacheKind::kData, 2, 8, 32},
    {0x0C, 1, CacheKind::kData, 4, 16, 32},        {0x0D, 1, CacheKind::kData, 4, 16, 64},
    {0x0E, 1, CacheKind::kData, 6, 24, 64},        {0x1D, 2, CacheKind::kUnified, 2, 128, 64},
    {0x21, 2, CacheKind::kUnified, 8, 256, 64},    {0x22, 3, CacheKind::kUnified, 4, 512, 64},
    {0x23, 3, CacheKind::kUnified, 8, 1024, 64},   {0x24, 2, CacheKind::kUnified, 16, 1024, 64},
    {0x25, 3, CacheKind::kUnified, 8, 2048, 64},   {0x29, 3, CacheKind::kUnified, 8, 4096, 64},
    {0x2C, 1, CacheKind::kData, 8, 32, 64},        {0x30, 1, CacheKind::kInstruction, 8, 32, 64},
    {0x39, 2, CacheKind::kUnified, 4, 128, 64},    {0x3A, 2, CacheKind::kUnified, 6, 192, 64},
    {0x3B, 2, CacheKind::kUnified, 2, 128, 64},    {0x3C, 2, CacheKind::kUnified, 4, 256, 64},
    {0x3D, 2, CacheKind::kUnified, 6, 384, 64},    {0x3E, 2, CacheKind::kUnified, 4, 512, 64},
    {0x41, 2, CacheKind::kUnified, 4, 128, 32},    {0x42, 2, CacheKind::kUnified, 4, 256, 32},
    {0x43, 2, CacheKind::kUnified, 4, 512, 32},    {0x44, 2, CacheKind::kUnified, 4, 1024, 32},
    {0x45, 2, CacheKind::kUnified, 4, 2048, 32},   {0x46, 3, CacheKind::kUnified, 4, 4096, 64},
    {0x47, 3, CacheKind::kUnified, 8, 8192, 64},   {0x48, 2, CacheKind::kUnified, 12, 3072, 64},
    {0x49, 2, CacheKind::kUnified, 16, 4096, 64},  {0x4A, 3, CacheKind::kUnified, 12, 6144, 64},
    {0x4B, 3, CacheKind::kUnified, 16, 8192, 64},  {0x4C, 3, CacheKind::kUnified, 12, 12288, 64},
    {0x4D, 3, CacheKind::kUnified, 16, 16384, 64}, {0x4E, 2, CacheKind::kUnified, 24, 6144, 64},
    {0x60, 1, CacheKind::kData, 8, 16, 64},        {0x66, 1, CacheKind::kData, 4, 8, 64},
    {0x67, 1, CacheKind::kData, 4, 16, 64},        {0x68, 1, CacheKind::kData, 4, 32, 64},
    {0x78, 2, CacheKind::kUnified, 4, 1024, 64},   {0x79, 2, CacheKind::kUnified, 8, 128, 64},
    {0x7A, 2, CacheKind::kUnified, 8, 256, 64},    {0x7B, 2, CacheKind::kUnified, 8, 512, 64},
    {0x7C, 2, CacheKind::kUnified, 8, 1024, 64},   {0x7D, 2, CacheKind::kUnified, 8, 2048, 64},
    {0x7F, 2, CacheKind::kUnified, 2, 512, 64},    {0x80, 2, CacheKind::kUnified, 8, 512, 64},
    {0x81, 2, CacheKind::kUnified, 8, 128, 32},    {0x82, 2, CacheKind::kUnified, 8, 256, 32},
    {0x83, 2, CacheKind::kUnified, 8, 512, 32},    {0x84, 2, CacheKind::kUnified, 8, 1024, 32},
    {0x85, 2, CacheKind::kUnified, 8, 2048, 32},   {0x86, 2, CacheKind::kUnified, 4, 512, 64},
    {0x87, 2, CacheKind::kUnified, 8, 1024, 64},   {0xD0, 3, CacheKind::kUnified, 4, 512, 64},
    {0xD1, 3, CacheKind::kUnified, 4, 1024, 64},   {0xD2, 3, CacheKind::kUnified, 4, 2048, 64},
    {0xD6, 3, CacheKind::kUnified, 8, 1024, 64},   {0xD7, 3, CacheKind::kUnified, 8, 2048, 64},
    {0xD8, 3, CacheKind::kUnified, 8, 4096, 64},   {0xDC, 3, CacheKind::kUnified, 12, 1536, 64},
    {0xDD, 3, CacheKind::kUnified, 12, 3072, 64},  {0xDE, 3, CacheKind::kUnified, 12, 6144, 64},
    {0xE2, 3, CacheKind::kUnified, 16, 2048, 64},  {0xE3, 3, CacheKind::kUnified, 16, 4096, 64},
    {0xE4, 3, CacheKind::kUnified, 16, 8192, 64},  {0xEA, 3, CacheKind::kUnified, 24, 12288, 64},
    {0xEB, 3, CacheKind::kUnified, 24, 18432, 64}, {0xEC, 3, CacheKind::kUnified, 24, 24576, 64},
};

}  // namespace cpuidlib
