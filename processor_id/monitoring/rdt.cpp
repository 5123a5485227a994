// SPDX-License-Identifier: MIT
#include "record/leaf_fact_bits.h"
#include "record/leaf_ranges.h"
#include "monitoring/monitoring.h"
#include "record/bit_fields.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kL3Monitoring = 1u << 1;  // 0xF.0 EDX
// 0x10.0 EBX: the resources that have a sub-leaf of that number.
constexpr uint32_t kL3Allocation = 1u << 1;
constexpr uint32_t kL2Allocation = 1u << 2;
constexpr uint32_t kMemoryBandwidth = 1u << 3;
// 0x80000020.0 EBX: AMD's L3 memory bandwidth enforcement, sub-leaf 1.
constexpr uint32_t kAmdMemoryBandwidth = 1u << 1;
constexpr uint32_t kCounterWidthBase = 24;

bool ReadMonitoring(AskOnce& processor, cpuidlib_rdt* rdt) {
  const CpuidRegisters zero = processor.CpuidSubleaf(0xF, 0);
  rdt->max_rmid = zero.ebx;
  if ((zero.edx & kL3Monitoring) != 0) {
    const CpuidRegisters l3 = processor.CpuidSubleaf(0xF, 1);
    rdt->conversion_factor = l3.ebx;
    rdt->l3_max_rmid = l3.ecx;
    rdt->counter_width = kCounterWidthBase + Bits(l3.eax, 0, 8);
    rdt->l3_occupancy = Bits(l3.edx, 0, 1);
    rdt->l3_total_bandwidth = Bits(l3.edx, 1, 1);
    rdt->l3_local_bandwidth = Bits(l3.edx, 2, 1);
  }
  return zero.ebx != 0 || zero.edx != 0;
}

// A cache's allocation sub-leaf: the capacity bitmask's length EAX[4:0] + 1,
// code and data prioritization ECX bit 2, classes of service EDX[15:0] + 1.
void ReadCacheAllocation(const CpuidRegisters& r, uint32_t* length, uint32_t* classes,
                         uint32_t* cdp) {
  *length = Bits(r.eax, 0, 5) + 1;
  *cdp = Bits(r.ecx, 2, 1);
  *classes = Bits(r.edx, 0, 16) + 1;
}

bool ReadAllocation(AskOnce& processor, cpuidlib_rdt* rdt) {
  const uint32_t resources = processor.CpuidSubleaf(0x10, 0).ebx;
  if ((resources & kL3Allocation) != 0) {
    ReadCacheAllocation(processor.CpuidSubleaf(0x10, 1), &rdt->l3_cbm_length, &rdt->l3_classes,
                        &rdt->l3_cdp);
  }
  if ((resources & kL2Allocation) != 0) {
    ReadCacheAllocation(processor.CpuidSubleaf(0x10, 2), &rdt->l2_cbm_length, &rdt->l2_classes,
                        &rdt->l2_cdp);
  }
  if ((resources & kMemoryBandwidth) != 0) {
    const CpuidRegisters r = processor.CpuidSubleaf(0x10, 3);
    rdt->mba_max_throttle = Bits(r.eax, 0, 12) + 1;
    rdt->mba_linear = Bits(r.ecx, 2, 1);
    rdt->mba_classes = Bits(r.edx, 0, 16) + 1;
  }
  return (resources & (kL3Allocation | kL2Allocation | kMemoryBandwidth)) != 0;
}

// AMD's memory bandwidth enforcement: 0x80000020.1's EAX is the width of a
// bandwidth limit, EDX[15:0] + 1 its classes of service (Linux's resctrl
// reads it so).
bool ReadAmdBandwidth(AskOnce& processor, cpuidlib_rdt* rdt) {
  if ((processor.CpuidSubleaf(0x80000020, 0).ebx & kAmdMemoryBandwidth) == 0) return false;
  const CpuidRegisters r = processor.CpuidSubleaf(0x80000020, 1);
  rdt->mba_bandwidth_bits = r.eax;
  rdt->mba_classes = Bits(r.edx, 0, 16) + 1;
  return true;
}

}  // namespace

void ReadRdt(AskOnce& processor, cpuidlib_snapshot* s) {
  cpuidlib_rdt& rdt = s->facts.rdt;
  bool found = false;
  if (Has(*s, CPUIDLIB_FEATURE_CQM) && HasLeaf(*s, 0xF)) found = ReadMonitoring(processor, &rdt);
  if (Has(*s, CPUIDLIB_FEATURE_RDT_A)) {
    // AMD allocates the L3 by leaf 0x10 too, and bandwidth by its own leaf.
    if (HasLeaf(*s, 0x10)) found = ReadAllocation(processor, &rdt) || found;
    if (IsVendor(*s, CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON) && HasLeaf(*s, 0x80000020)) {
      found = ReadAmdBandwidth(processor, &rdt) || found;
    }
  }
  if (found) s->facts.present |= kRdtPresent;
}

}  // namespace cpuidlib
