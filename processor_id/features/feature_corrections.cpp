// SPDX-License-Identifier: MIT
#include "features/feature_corrections.h"

#include "features/feature_table.h"
#include "record/snapshot_bits.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kNoLeaf = 0xFFFFFFFF;
constexpr uint32_t kCentaur = CPUIDLIB_VENDOR_CENTAUR;
constexpr uint32_t kNsc = CPUIDLIB_VENDOR_NSC;

constexpr Range One(uint32_t value) { return Range{value, value}; }

// The feature is absent, or told by another bit than the table's.
constexpr FeatureCorrection Fix(uint32_t vendors, Range family, Range model, Range stepping,
                                cpuidlib_feature feature, uint32_t leaf = kNoLeaf,
                                Register reg = Register::EDX, uint32_t bit = 0) {
  FeatureCorrection c{};
  c.key.vendors = vendors;
  c.key.family = family;
  c.key.model = model;
  c.key.stepping = stepping;
  c.feature = feature;
  c.leaf = leaf;
  c.reg = reg;
  c.bit = bit;
  return c;
}

}  // namespace

// Of the rows of a feature that match, the most specific decides.
const FeatureCorrection kFeatureCorrections[] = {
    // Intel: the Pentium Pro (model 1) and the first Pentium II steppings
    // set SEP but have no SYSENTER and SYSEXIT: Linux clears it below
    // signature 0x633.
    Fix(CPUIDLIB_VENDOR_INTEL, One(6), {0, 2}, kAnyValue, CPUIDLIB_FEATURE_SEP),
    Fix(CPUIDLIB_VENDOR_INTEL, One(6), One(3), {0, 2}, CPUIDLIB_FEATURE_SEP),
    // AMD: the K5 model 0 reports PGE in bit 9 of leaf 1 EDX, where APIC
    // belongs, and has no APIC.
    Fix(CPUIDLIB_VENDOR_AMD, One(5), One(0), kAnyValue, CPUIDLIB_FEATURE_APIC),
    Fix(CPUIDLIB_VENDOR_AMD, One(5), One(0), kAnyValue, CPUIDLIB_FEATURE_PGE, 0x00000001,
        Register::EDX, 9),
    // AMD: the K6 models 6 and 7 report SYSCALL and SYSRET in bit 10 of
    // 0x80000001 EDX; from model 8 (the K6-2) on they are in bit 11.
    Fix(CPUIDLIB_VENDOR_AMD, One(5), {6, 7}, kAnyValue, CPUIDLIB_FEATURE_SYSCALL, 0x80000001,
        Register::EDX, 10),
    // Centaur's WinChips and C3s set leaf 1 EDX bit 31 as a 3DNow! flag of
    // their own; from the Nano (family 6 model 0xF) on it is PBE.
    Fix(kCentaur, {0, 6}, {0, 0xE}, kAnyValue, CPUIDLIB_FEATURE_PBE),
    // NSC's Geode GX (family 5 model 5) is no Cyrix: bit 31 is PBE there and
    // 0x80000001 EDX bit 24 no Cyrix MMX.
    Fix(kNsc, One(5), One(5), kAnyValue, CPUIDLIB_FEATURE_PBE, 0x00000001, Register::EDX, 31),
    Fix(kNsc, One(5), One(5), kAnyValue, CPUIDLIB_FEATURE_CXMMX),
    // VIA's processors under the Centaur text (family 6) give bits 0, 1, 4
    // and 5 of 0xC0000001 EDX other meanings than Zhaoxin's SM2 and SM3/SM4,
    // which start with Zhaoxin's family 7; Zhaoxin's ZX-C, family 6 model
    // 0xF from stepping 0xE and model 0x19, already has SM3/SM4.
    Fix(kCentaur, {0, 6}, kAnyValue, kAnyValue, CPUIDLIB_FEATURE_SM2),
    Fix(kCentaur, {0, 6}, kAnyValue, kAnyValue, CPUIDLIB_FEATURE_SM2_EN),
    Fix(kCentaur, {0, 6}, kAnyValue, kAnyValue, CPUIDLIB_FEATURE_CCS),
    Fix(kCentaur, {0, 6}, kAnyValue, kAnyValue, CPUIDLIB_FEATURE_CCS_EN),
    Fix(kCentaur, One(6), One(0xF), {0xE, 0xFFFFFFFF}, CPUIDLIB_FEATURE_CCS, 0xC0000001,
        Register::EDX, 4),
    Fix(kCentaur, One(6), One(0xF), {0xE, 0xFFFFFFFF}, CPUIDLIB_FEATURE_CCS_EN, 0xC0000001,
        Register::EDX, 5),
    Fix(kCentaur, One(6), One(0x19), kAnyValue, CPUIDLIB_FEATURE_CCS, 0xC0000001, Register::EDX, 4),
    Fix(kCentaur, One(6), One(0x19), kAnyValue, CPUIDLIB_FEATURE_CCS_EN, 0xC0000001, Register::EDX,
        5),
};

const size_t kFeatureCorrectionCount = sizeof kFeatureCorrections / sizeof kFeatureCorrections[0];

void CorrectFeatures(cpuidlib_snapshot* snapshot) {
  const ProcessorFacts facts{snapshot->vendor,      snapshot->signature, nullptr, 0, 0,
                             CPUIDLIB_CORE_NOT_SAID};
  for (size_t i = 0; i < kFeatureCorrectionCount; ++i) {
    const FeatureCorrection& c = kFeatureCorrections[i];
    const cpuidlib_feature feature = c.feature;
    if (MostSpecific(kFeatureCorrections, kFeatureCorrectionCount, facts,
                     [&](const FeatureCorrection& row) { return row.feature == feature; }) != &c) {
      continue;
    }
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
