// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "record/snapshot_leaves.h"
#include "signatures/row_text.h"

namespace cpuidlib {

enum class Register : uint8_t { EAX, EBX, ECX, EDX };

namespace vendors {
constexpr uint32_t kAll = ~0u;
constexpr uint32_t kKnown = ~uint32_t{CPUIDLIB_VENDOR_UNKNOWN};
constexpr uint32_t ANY = kAll;
constexpr uint32_t NOT_CYRIX_NSC_AMD =
    kAll & ~uint32_t{CPUIDLIB_VENDOR_CYRIX | CPUIDLIB_VENDOR_NSC | CPUIDLIB_VENDOR_AMD |
                     CPUIDLIB_VENDOR_HYGON};
constexpr uint32_t NOT_INTEL = kKnown & ~uint32_t{CPUIDLIB_VENDOR_INTEL};
constexpr uint32_t AMD = CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON;
constexpr uint32_t CYRIX_NSC = CPUIDLIB_VENDOR_CYRIX | CPUIDLIB_VENDOR_NSC;
constexpr uint32_t CENTAUR = CPUIDLIB_VENDOR_CENTAUR | CPUIDLIB_VENDOR_ZHAOXIN;
}  // namespace vendors

// The XCR0 state components, by bit.
namespace xstate {
constexpr uint64_t kSse = 1u << 1, kAvx = 1u << 2;
constexpr uint64_t kBndregs = 1u << 3, kBndcsr = 1u << 4;
constexpr uint64_t kOpmask = 1u << 5, kZmmHi256 = 1u << 6, kHi16Zmm = 1u << 7;
constexpr uint64_t kPkru = 1u << 9;
constexpr uint64_t kTileConfig = 1u << 17, kTileData = 1u << 18;
constexpr uint64_t kApx = 1u << 19;
constexpr uint64_t kLwp = uint64_t{1} << 62;

// The supervisor state components, by their bit in IA32_XSS, which only the
// kernel reads.
constexpr uint32_t kPt = 1u << 8, kPasid = 1u << 10, kCetUser = 1u << 11, kUintr = 1u << 14;

// What the OS must enable for a feature: XCR0 bits, and IA32_XSS bits.
struct OsState {
  uint64_t xcr0;
  uint32_t xss;
};

constexpr OsState NONE{0, 0};
constexpr OsState YMM{kSse | kAvx, 0};
constexpr OsState ZMM{YMM.xcr0 | kOpmask | kZmmHi256 | kHi16Zmm, 0};
constexpr OsState TILE{kTileConfig | kTileData, 0};
constexpr OsState PKRU{kPkru, 0};
constexpr OsState MPX{kBndregs | kBndcsr, 0};
constexpr OsState APX{kApx, 0};
constexpr OsState LWP{kLwp, 0};
constexpr OsState PT{0, kPt};
constexpr OsState PASID{0, kPasid};
constexpr OsState CET_U{0, kCetUser};
constexpr OsState UINTR{0, kUintr};
}  // namespace xstate

struct FeatureRow {
  RowText<24> name;
  uint32_t leaf;
  uint32_t subleaf;
  Register reg;
  uint8_t bit;
  uint8_t snapshotLeaf;  // index into the snapshot's leaves
  uint32_t vendors;
  xstate::OsState state;
};

inline constexpr FeatureRow kFeatureTable[] = {
#define CPUIDLIB_FEATURE(id, name, leaf, subleaf, reg, bit, vendorSet, state) \
  {name,                                                                      \
   leaf,                                                                      \
   subleaf,                                                                   \
   Register::reg,                                                             \
   bit,                                                                       \
   static_cast<uint8_t>(SnapshotLeafIndex(leaf, subleaf)),                    \
   vendors::vendorSet,                                                        \
   xstate::state},
#include <cpuid_library/feature_list.h>
#undef CPUIDLIB_FEATURE
};

static_assert(sizeof kFeatureTable / sizeof kFeatureTable[0] == CPUIDLIB_FEATURE_COUNT,
              "a row for every feature");
static_assert(CPUIDLIB_FEATURE_COUNT <= 32 * CPUIDLIB_FEATURE_WORDS, "room in the record");

constexpr bool EveryRowReadsAKeptLeaf() {
  for (const FeatureRow& row : kFeatureTable) {
    if (row.snapshotLeaf == kNoSnapshotLeaf) return false;
  }
  return true;
}
static_assert(EveryRowReadsAKeptLeaf(), "the snapshot keeps every leaf the table reads");

template <typename Registers>
constexpr uint32_t RegisterValue(const Registers& r, Register reg) {
  return reg == Register::EAX   ? r.eax
         : reg == Register::EBX ? r.ebx
         : reg == Register::ECX ? r.ecx
                                : r.edx;
}

}  // namespace cpuidlib
