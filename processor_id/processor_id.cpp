// SPDX-License-Identifier: MIT
#include <cpuid_library/processor_id.h>

#include <cpuid_library/text_util.h>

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

void StoreWord(char* destination, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    destination[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

void StoreRegisters(char* destination, const CpuidRegisters& r) {
  StoreWord(destination, r.eax);
  StoreWord(destination + 4, r.ebx);
  StoreWord(destination + 8, r.ecx);
  StoreWord(destination + 12, r.edx);
}

// Where leaf 1 tells each extension, in the order of the record's fields.
struct FeatureBit {
  uint32_t ProcessorFeatures::*field;
  uint32_t CpuidRegisters::*reg;
  uint32_t mask;
};

constexpr FeatureBit kFeatureBits[] = {
    {&ProcessorFeatures::sse42, &CpuidRegisters::ecx, 0x00100000},
    {&ProcessorFeatures::sse41, &CpuidRegisters::ecx, 0x00080000},
    {&ProcessorFeatures::sse3, &CpuidRegisters::ecx, 0x00000001},
    {&ProcessorFeatures::sse2, &CpuidRegisters::edx, 0x04000000},
    {&ProcessorFeatures::sse, &CpuidRegisters::edx, 0x02000000},
    {&ProcessorFeatures::mmx, &CpuidRegisters::edx, 0x00800000},
};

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

char* GetProcessorVendor(char* buffer) {
  return GetProcessorVendor(HardwareProcessor(), buffer);
}

void GetProcessorBrand(char* buffer) { GetProcessorBrand(HardwareProcessor(), buffer); }

void GetProcessorFeatures(ProcessorFeatures* record) {
  GetProcessorFeatures(HardwareProcessor(), record);
}

}  // namespace cpuidlib
