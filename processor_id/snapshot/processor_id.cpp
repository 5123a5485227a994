// SPDX-License-Identifier: MIT
#include <cpuid_library/processor_id.h>

#include <cpuid_library/text_util.h>

#include "features/feature_table.h"
#include "record/register_bytes.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kIdFlag = 0x00200000;

constexpr uint32_t kVendorLeaf = 0x00000000;
constexpr uint32_t kFeatureLeaf = 0x00000001;
constexpr uint32_t kExtendedRangeLeaf = 0x80000000;
constexpr uint32_t kFirstBrandLeaf = 0x80000002;
constexpr uint32_t kLastBrandLeaf = 0x80000004;

constexpr const char* kFallbackNames[] = {
    "i486 or early Pentium Processor",
    "Pentium Pro, II or Celeron Processor",
    "Pentium III Processor",
    "Cannot Identify x86 Processor",
};

const char* FallbackName(uint32_t highestBasicLeaf) {
  if (highestBasicLeaf == 1) return kFallbackNames[0];
  if (highestBasicLeaf == 2) return kFallbackNames[1];
  if (highestBasicLeaf == 3) return kFallbackNames[2];
  return kFallbackNames[3];
}

// Processors without extended leaves answer 0x80000000 with whatever the
// highest basic leaf holds, so the range must also be checked, not just the
// lower bound.
bool HasBrandString(uint32_t highestExtendedLeaf) {
  return highestExtendedLeaf >= kLastBrandLeaf &&
         (highestExtendedLeaf >> 16) == (kExtendedRangeLeaf >> 16);
}

void StoreRegisters(char* destination, const CpuidRegisters& r) {
  StoreWord(destination, r.eax);
  StoreWord(destination + 4, r.ebx);
  StoreWord(destination + 8, r.ecx);
  StoreWord(destination + 12, r.edx);
}

// The record's fields in their order, each where the feature table puts it
// in leaf 1, worked out as the program is built.
struct FeatureBit {
  uint32_t ProcessorFeatures::*field;
  cpuidlib_feature feature;
  uint32_t CpuidRegisters::*reg;
  uint32_t mask;
};

constexpr uint32_t CpuidRegisters::*Member(Register reg) {
  return reg == Register::EAX   ? &CpuidRegisters::eax
         : reg == Register::EBX ? &CpuidRegisters::ebx
         : reg == Register::ECX ? &CpuidRegisters::ecx
                                : &CpuidRegisters::edx;
}

constexpr FeatureBit Bit(uint32_t ProcessorFeatures::*field, cpuidlib_feature feature) {
  return FeatureBit{field, feature, Member(kFeatureTable[feature].reg),
                    uint32_t{1} << kFeatureTable[feature].bit};
}

constexpr FeatureBit kFeatureBits[] = {
    Bit(&ProcessorFeatures::sse42, CPUIDLIB_FEATURE_SSE4_2),
    Bit(&ProcessorFeatures::sse41, CPUIDLIB_FEATURE_SSE4_1),
    Bit(&ProcessorFeatures::sse3, CPUIDLIB_FEATURE_PNI),
    Bit(&ProcessorFeatures::sse2, CPUIDLIB_FEATURE_SSE2),
    Bit(&ProcessorFeatures::sse, CPUIDLIB_FEATURE_SSE),
    Bit(&ProcessorFeatures::mmx, CPUIDLIB_FEATURE_MMX),
};

constexpr bool AllInLeaf1() {
  for (const FeatureBit& bit : kFeatureBits) {
    const FeatureRow& row = kFeatureTable[bit.feature];
    if (row.leaf != kFeatureLeaf || row.subleaf != 0) return false;
  }
  return true;
}
static_assert(AllInLeaf1(), "the record's six features are leaf 1's");

}  // namespace

int32_t IsCpuidSupported(Processor& processor) {
  const uint32_t before = processor.ReadFlags();
  processor.WriteFlags(before ^ kIdFlag);
  const uint32_t after = processor.ReadFlags();
  processor.WriteFlags(before);
  // Only the ID flag is compared: the arithmetic flags may change between
  // the reads through the compiler's own instructions.
  return ((before ^ after) & kIdFlag) != 0 ? 1 : 0;
}

char* GetProcessorVendor(Processor& processor, char* buffer) {
  const CpuidRegisters r = processor.Cpuid(kVendorLeaf);
  StoreWord(buffer, r.ebx);
  StoreWord(buffer + 4, r.edx);
  StoreWord(buffer + 8, r.ecx);
  StoreWord(buffer + 12, 0);
  return buffer;
}

void GetProcessorBrand(Processor& processor, char* buffer) {
  const uint32_t highestBasicLeaf = processor.Cpuid(kVendorLeaf).eax;
  const uint32_t highestExtendedLeaf = processor.Cpuid(kExtendedRangeLeaf).eax;
  if (!HasBrandString(highestExtendedLeaf)) {
    CopyString(FallbackName(highestBasicLeaf), buffer);
    return;
  }
  for (uint32_t leaf = kFirstBrandLeaf; leaf <= kLastBrandLeaf; ++leaf) {
    StoreRegisters(buffer + 16 * (leaf - kFirstBrandLeaf), processor.Cpuid(leaf));
  }
  StoreWord(buffer + 48, 0);
}

void GetProcessorFeatures(Processor& processor, ProcessorFeatures* record) {
  const CpuidRegisters r = processor.Cpuid(kFeatureLeaf);
  for (const FeatureBit& bit : kFeatureBits) {
    record->*bit.field = (r.*bit.reg & bit.mask) != 0 ? 1 : 0;
  }
}

int32_t IsCpuidSupported() { return IsCpuidSupported(HardwareProcessor()); }

char* GetProcessorVendor(char* buffer) { return GetProcessorVendor(HardwareProcessor(), buffer); }

void GetProcessorBrand(char* buffer) { GetProcessorBrand(HardwareProcessor(), buffer); }

void GetProcessorFeatures(ProcessorFeatures* record) {
  GetProcessorFeatures(HardwareProcessor(), record);
}

}  // namespace cpuidlib
