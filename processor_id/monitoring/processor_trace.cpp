// SPDX-License-Identifier: MIT
#include "record/leaf_fact_bits.h"
#include "record/leaf_ranges.h"
#include "monitoring/monitoring.h"
#include "record/bit_fields.h"

namespace cpuidlib {

void ReadProcessorTrace(AskOnce& processor, cpuidlib_snapshot* s) {
  if (!Has(*s, CPUIDLIB_FEATURE_INTEL_PT) || !HasLeaf(*s, 0x14)) return;
  cpuidlib_pt& pt = s->facts.pt;
  const CpuidRegisters zero = processor.CpuidSubleaf(0x14, 0);
  pt.capabilities = zero.ebx;
  pt.output = zero.ecx;
  if (zero.eax >= 1) {
    const CpuidRegisters one = processor.CpuidSubleaf(0x14, 1);
    pt.address_ranges = Bits(one.eax, 0, 3);
    pt.mtc_periods = Bits(one.eax, 16, 16);
    pt.cycle_thresholds = Bits(one.ebx, 0, 16);
    pt.psb_periods = Bits(one.ebx, 16, 16);
  }
  s->facts.present |= kProcessorTracePresent;
}

}  // namespace cpuidlib
