// SPDX-License-Identifier: MIT
#include "record/leaf_fact_bits.h"
#include "record/leaf_ranges.h"
#include "security/security.h"
#include "record/register_bytes.h"

namespace cpuidlib {

void ReadTdx(AskOnce& processor, cpuidlib_snapshot* s) {
  if (!IsVendor(*s, CPUIDLIB_VENDOR_INTEL) || !HasLeaf(*s, 0x21)) return;
  const CpuidRegisters r = processor.Cpuid(0x21);
  char text[12];
  StoreWord(text, r.ebx);
  StoreWord(text + 4, r.edx);
  StoreWord(text + 8, r.ecx);
  if (SameBytes(text, "IntelTDX    ", 12)) s->facts.present |= kTdxGuest;
}

}  // namespace cpuidlib
