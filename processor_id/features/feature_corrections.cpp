// SPDX-License-Identifier: MIT
#include "features/feature_corrections.h"

#include "features/feature_table.h"
#include "snapshot/snapshot_bits.h"

namespace cpuidlib {

namespace {

struct Correction {
  uint32_t vendors;
  uint32_t familyFrom, familyBelow;  // as Linux shows the family
  uint32_t modelFrom, modelBelow;
  uint32_t steppingFrom, steppingBelow;
  cpuidlib_feature feature;
  // The bit that really tells the feature, or none: the feature is absent.
  uint32_t leaf;
  Register reg;
  uint32_t bit;
};

constexpr uint32_t kAny = 0x100;
constexpr uint32_t kNoLeaf = 0xFFFFFFFF;
constexpr uint32_t kCentaur = CPUIDLIB_VENDOR_CENTAUR;
constexpr uint32_t kNsc = CPUIDLIB_VENDOR_NSC;

// In order: a later row that matches overrides an earlier one.
constexpr Correction kCorrections[] = {
    // Intel: the Pentium Pro (model 1) and the first Pentium II steppings
    // set SEP but have no SYSENTER and SYSEXIT: Linux clears it below
    // signature 0x633.
    {CPUIDLIB_VENDOR_INTEL, 6, 7, 0, 3, 0, kAny, CPUIDLIB_FEATURE_SEP, kNoLeaf, Register::EDX, 0},
    {CPUIDLIB_VENDOR_INTEL, 6, 7, 3, 4, 0, 3, CPUIDLIB_FEATURE_SEP, kNoLeaf, Register::EDX, 0},
    // AMD: the K5 model 0 reports PGE in bit 9 of leaf 1 EDX, where APIC
    // belongs, and has no APIC.
    {CPUIDLIB_VENDOR_AMD, 5, 6, 0, 1, 0, kAny, CPUIDLIB_FEATURE_APIC, kNoLeaf, Register::EDX, 0},
    {CPUIDLIB_VENDOR_AMD, 5, 6, 0, 1, 0, kAny, CPUIDLIB_FEATURE_PGE, 0x00000001, Register::EDX, 9},
    // AMD: the K6 models 6 and 7 report SYSCALL and SYSRET in bit 10 of
    // 0x80000001 EDX; from model 8 (the K6-2) on they are in bit 11.
    {CPUIDLIB_VENDOR_AMD, 5, 6, 6, 8, 0, kAny, CPUIDLIB_FEATURE_SYSCALL, 0x80000001, Register::EDX,
     10},
    // Centaur's WinChips and C3s set leaf 1 EDX bit 31 as a 3DNow! flag of
    // their own; from the Nano (family 6 model 0xF) on it is PBE.
    {kCentaur, 0, 7, 0, 0xF, 0, kAny, CPUIDLIB_FEATURE_PBE, kNoLeaf, Register::EDX, 0},
    // NSC's Geode GX (family 5 model 5) is no Cyrix: bit 31 is PBE there and
    // 0x80000001 EDX bit 24 no Cyrix MMX.
    {kNsc, 5, 6, 5, 6, 0, kAny, CPUIDLIB_FEATURE_PBE, 0x00000001, Register::EDX, 31},
    {kNsc, 5, 6, 5, 6, 0, kAny, CPUIDLIB_FEATURE_CXMMX, kNoLeaf, Register::EDX, 0},
    // VIA's processors under the Centaur text (family 6) give bits 0, 1, 4
    // and 5 of 0xC0000001 EDX other meanings than Zhaoxin's SM2 and SM3/SM4,
    // which start with Zhaoxin's family 7; Zhaoxin's ZX-C, family 6 model
    // 0xF from stepping 0xE and model 0x19, already has SM3/SM4.
    {kCentaur, 0, 7, 0, kAny, 0, kAny, CPUIDLIB_FEATURE_SM2, kNoLeaf, Register::EDX, 0},
    {kCentaur, 0, 7, 0, kAny, 0, kAny, CPUIDLIB_FEATURE_SM2_EN, kNoLeaf, Register::EDX, 0},
    {kCentaur, 0, 7, 0, kAny, 0, kAny, CPUIDLIB_FEATURE_CCS, kNoLeaf, Register::EDX, 0},
    {kCentaur, 0, 7, 0, kAny, 0, kAny, CPUIDLIB_FEATURE_CCS_EN, kNoLeaf, Register::EDX, 0},
    {kCentaur, 6, 7, 0xF, 0x10, 0xE, kAny, CPUIDLIB_FEATURE_CCS, 0xC0000001, Register::EDX, 4},
    {kCentaur, 6, 7, 0xF, 0x10, 0xE, kAny, CPUIDLIB_FEATURE_CCS_EN, 0xC0000001, Register::EDX, 5},
    {kCentaur, 6, 7, 0x19, 0x1A, 0, kAny, CPUIDLIB_FEATURE_CCS, 0xC0000001, Register::EDX, 4},
    {kCentaur, 6, 7, 0x19, 0x1A, 0, kAny, CPUIDLIB_FEATURE_CCS_EN, 0xC0000001, Register::EDX, 5},
};

bool Applies(const Correction& c, const cpuidlib_snapshot& s) {
  const cpuidlib_signature& sig = s.signature;
  return (s.vendor & c.vendors) != 0 && sig.family >= c.familyFrom && sig.family < c.familyBelow &&
         sig.model >= c.modelFrom && sig.model < c.modelBelow && sig.stepping >= c.steppingFrom &&
         sig.stepping < c.steppingBelow;
}

}  // namespace

void CorrectFeatures(cpuidlib_snapshot* snapshot) {
  for (const Correction& c : kCorrections) {
    if (!Applies(c, *snapshot)) continue;
    bool present = false;
    if (c.leaf != kNoLeaf) {
      const size_t index = SnapshotLeafIndex(c.leaf, 0);
      present = LeafKept(*snapshot, index) &&
                ((RegisterValue(snapshot->leaves[index], c.reg) >> c.bit) & 1) != 0;
    }
    SetBit(snapshot->has, c.feature, present);
  }
}

}  // namespace cpuidlib
