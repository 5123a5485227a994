// SPDX-License-Identifier: MIT
#include "frequencies/frequencies.h"

#include "frequencies/crystal_table.h"
#include "identity/hypervisor.h"
#include "record/leaf_ranges.h"
#include "record/bit_fields.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kTimingLeafOffset = 0x10;

uint32_t NominalCrystalHz(const cpuidlib_signature& signature) {
  if (signature.family != 6) return 0;
  for (const NominalCrystal& crystal : kNominalCrystals) {
    if (crystal.model == signature.model) return crystal.hz;
  }
  return 0;
}

// Whether value * factor needs more than 64 bits, found without a 64-bit
// division (see Divide).
bool ProductOverflows(uint64_t value, uint32_t factor) {
  const uint64_t high = (value >> 32) * factor + ((value & 0xFFFFFFFFu) * factor >> 32);
  return (high >> 32) != 0;
}

// Leaf 0x15: TSC = crystal * EBX / EAX. Where ECX leaves the crystal out,
// the SDM's table by model gives it, else leaf 0x16's base frequency times
// EAX / EBX, as Linux's native_calibrate_tsc does.
void ReadTscLeaf(AskOnce& processor, const cpuidlib_signature& signature, cpuidlib_frequencies* f) {
  const CpuidRegisters r = processor.Cpuid(0x15);
  if (r.eax == 0 || r.ebx == 0) return;
  f->tsc_ratio_denominator = r.eax;
  f->tsc_ratio_numerator = r.ebx;
  uint64_t crystal = r.ecx;
  uint32_t source = CPUIDLIB_TSC_FROM_LEAF_15;
  if (crystal == 0) {
    crystal = NominalCrystalHz(signature);
    source = CPUIDLIB_TSC_FROM_CRYSTAL_TABLE;
  }
  if (crystal == 0) {
    const uint64_t baseHz = uint64_t{f->base_mhz} * 1000000;
    if (!ProductOverflows(baseHz, r.eax)) crystal = Divide(baseHz * r.eax, r.ebx);
    source = CPUIDLIB_TSC_FROM_LEAF_16;
  }
  if (crystal == 0 || crystal > 0xFFFFFFFFu) return;
  f->crystal_hz = static_cast<uint32_t>(crystal);
  f->tsc_hz = Divide(crystal * r.ebx, r.eax);
  f->source = source;
}

// Only the hypervisors that define it so: others give 0x40000010 other
// meanings, or none.
void ReadTimingLeaf(AskOnce& processor, const cpuidlib_snapshot& s, cpuidlib_frequencies* f) {
  const uint32_t leaf = s.hypervisor_base + kTimingLeafOffset;
  if (s.hypervisor_base == 0 || s.hypervisor_highest_leaf < leaf ||
      !HasTimingLeaf(s.hypervisor_signature)) {
    return;
  }
  const CpuidRegisters r = processor.Cpuid(leaf);
  if (r.eax != 0) {
    f->tsc_hz = uint64_t{r.eax} * 1000;
    f->source = CPUIDLIB_TSC_FROM_HYPERVISOR;
  }
  if (r.ebx != 0) f->bus_mhz = r.ebx / 1000 + (r.ebx % 1000 >= 500 ? 1 : 0);
}

}  // namespace

void ReadFrequencies(AskOnce& processor, cpuidlib_snapshot* s) {
  cpuidlib_frequencies& f = s->facts.frequencies;
  f = cpuidlib_frequencies{};
  // Other vendors define neither leaf.
  if (IsVendor(*s, CPUIDLIB_VENDOR_INTEL)) {
    if (HasLeaf(*s, 0x16)) {
      const CpuidRegisters r = processor.Cpuid(0x16);
      f.base_mhz = Bits(r.eax, 0, 16);
      f.max_mhz = Bits(r.ebx, 0, 16);
      f.bus_mhz = Bits(r.ecx, 0, 16);
    }
    if (HasLeaf(*s, 0x15)) ReadTscLeaf(processor, s->signature, &f);
  }
  ReadTimingLeaf(processor, *s, &f);
}

}  // namespace cpuidlib
