// SPDX-License-Identifier: MIT
#include <cpuid_library/leaves.h>
#include <cpuid_library/snapshot.h>

#include "record/leaf_fact_bits.h"
#include "record/leaf_ranges.h"
#include "record/bit_fields.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kEncryptedMemory = 0x3;  // 0x8000001F EAX: SME, SEV

const cpuidlib_registers* KeptLeaf(const Snapshot& s, uint32_t leaf) {
  const size_t index = SnapshotLeafIndex(leaf, 0);
  return LeafKept(s, index) ? &s.leaves[index] : nullptr;
}

bool Read(const Snapshot& snapshot) { return SnapshotHolds(snapshot, CPUIDLIB_PART_LEAVES); }

}  // namespace

bool GetAddressSizes(const Snapshot& snapshot, AddressSizes* sizes) {
  if (snapshot.cpuid == 0 || !Read(snapshot)) return false;
  *sizes = AddressSizes{};
  const cpuidlib_registers* leaf = KeptLeaf(snapshot, 0x80000008);
  if (leaf != nullptr && Bits(leaf->eax, 0, 8) != 0) {
    sizes->physical = Bits(leaf->eax, 0, 8);
    sizes->linear = Bits(leaf->eax, 8, 8);
    sizes->guest_physical = Bits(leaf->eax, 16, 8);
    sizes->from_leaf = 1;
    return true;
  }
  const bool wide = Has(snapshot, CPUIDLIB_FEATURE_PAE) || Has(snapshot, CPUIDLIB_FEATURE_PSE36);
  sizes->physical = wide ? 36 : 32;
  sizes->linear = 32;
  return true;
}

bool GetFrequencies(const Snapshot& snapshot, Frequencies* frequencies) {
  if (!Read(snapshot)) return false;
  Frequencies f = snapshot.facts.frequencies;
  f.tsc_invariant = KeptLeaf(snapshot, 0x80000007) == nullptr     ? -1
                    : Has(snapshot, CPUIDLIB_FEATURE_NONSTOP_TSC) ? 1
                                                                  : 0;
  if (f.tsc_invariant < 0 && f.tsc_hz == 0 && f.base_mhz == 0 && f.max_mhz == 0 && f.bus_mhz == 0 &&
      f.crystal_hz == 0) {
    return false;
  }
  *frequencies = f;
  return true;
}

int TlbCount(const Snapshot& snapshot) {
  if (!Read(snapshot)) return -1;
  return static_cast<int>(snapshot.facts.tlb_count < CPUIDLIB_MAX_TLBS ? snapshot.facts.tlb_count
                                                                       : CPUIDLIB_MAX_TLBS);
}

bool GetTlb(const Snapshot& snapshot, int index, Tlb* tlb) {
  if (index < 0 || index >= TlbCount(snapshot)) return false;
  *tlb = snapshot.facts.tlbs[index];
  return true;
}

bool GetSgx(const Snapshot& snapshot, Sgx* sgx) {
  if ((snapshot.facts.present & kSgxPresent) == 0) return false;
  *sgx = snapshot.facts.sgx;
  return true;
}

bool GetSev(const Snapshot& snapshot, Sev* sev) {
  const cpuidlib_registers* leaf = KeptLeaf(snapshot, 0x8000001F);
  if (leaf == nullptr || !Read(snapshot) ||
      !IsVendor(snapshot, CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON) ||
      (leaf->eax & kEncryptedMemory) == 0) {
    return false;
  }
  *sev = Sev{};
  sev->sme = Bits(leaf->eax, 0, 1);
  sev->sev = Bits(leaf->eax, 1, 1);
  sev->sev_es = Bits(leaf->eax, 3, 1);
  sev->sev_snp = Bits(leaf->eax, 4, 1);
  sev->c_bit = Bits(leaf->ebx, 0, 6);
  sev->phys_addr_reduction = Bits(leaf->ebx, 6, 6);
  sev->encrypted_guests = leaf->ecx;
  sev->min_asid_no_es = leaf->edx;
  return true;
}

bool IsTdxGuest(const Snapshot& snapshot) { return (snapshot.facts.present & kTdxGuest) != 0; }

bool GetRdt(const Snapshot& snapshot, Rdt* rdt) {
  if ((snapshot.facts.present & kRdtPresent) == 0) return false;
  *rdt = snapshot.facts.rdt;
  return true;
}

bool GetProcessorTrace(const Snapshot& snapshot, ProcessorTrace* pt) {
  if ((snapshot.facts.present & kProcessorTracePresent) == 0) return false;
  *pt = snapshot.facts.pt;
  return true;
}

size_t GetCoreTypes(const LogicalProcessor* processors, size_t count, CoreTypeCount* types,
                    size_t capacity) {
  size_t found = 0;
  for (size_t i = 0; i < count; ++i) {
    if (processors[i].readable == 0) continue;
    const uint32_t type = processors[i].snapshot.core_type;
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) {
      seen = processors[j].readable != 0 && processors[j].snapshot.core_type == type;
    }
    if (seen) continue;
    if (found < capacity) {
      CoreTypeCount& entry = types[found];
      entry.core_type = type;
      entry.first = static_cast<uint32_t>(i);
      entry.count = 0;
      for (size_t j = i; j < count; ++j) {
        if (processors[j].readable != 0 && processors[j].snapshot.core_type == type) ++entry.count;
      }
    }
    ++found;
  }
  return found;
}

}  // namespace cpuidlib
