// SPDX-License-Identifier: MIT
#include "identity/identify.h"

#include <cpuid_library/snapshot.h>

#include "identity/compiler_targets.h"
#include "identity/identity_table.h"
#include "record/leaf_ranges.h"
#include "record/register_bytes.h"
#include "record/snapshot_bits.h"
#include "record/snapshot_leaves.h"

namespace cpuidlib {

namespace {

// The cores the package addresses: AMD's 0x80000008 ECX[7:0] + 1, Intel's
// leaf 4 EAX[31:26] + 1; 0 where the processor does not say.
uint32_t Cores(AskOnce& processor, const cpuidlib_snapshot& s) {
  const size_t sizes = SnapshotLeafIndex(0x80000008, 0);
  if ((s.vendor & (CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON)) != 0 && LeafKept(s, sizes)) {
    return (s.leaves[sizes].ecx & 0xFF) + 1;
  }
  if ((s.vendor & CPUIDLIB_VENDOR_INTEL) != 0 && HighestLeaf(s, 0) >= 4) {
    const uint32_t eax = processor.CpuidSubleaf(4, 0).eax;
    if ((eax & 0x1F) != 0) return ((eax >> 26) & 0x3F) + 1;
  }
  return 0;
}

uint32_t L2Kilobytes(const cpuidlib_snapshot& s) {
  for (uint32_t i = 0; i < s.cache_count && i < CPUIDLIB_MAX_CACHES; ++i) {
    const cpuidlib_cache& cache = s.caches[i];
    if (cache.level == 2 && cache.type != CPUIDLIB_CACHE_INSTRUCTION) return cache.size / 1024;
  }
  return 0;
}

bool ReadBrand(AskOnce& processor, const cpuidlib_snapshot& s, char (&brand)[49]) {
  if (HighestLeaf(s, 0x80000000) < 0x80000004) return false;
  for (uint32_t i = 0; i < 3; ++i) {
    const CpuidRegisters r = processor.Cpuid(0x80000002 + i);
    StoreWord(brand + 16 * i, r.eax);
    StoreWord(brand + 16 * i + 4, r.ebx);
    StoreWord(brand + 16 * i + 8, r.ecx);
    StoreWord(brand + 16 * i + 12, r.edx);
  }
  brand[48] = '\0';
  return true;
}

const IdentityRow* RowOf(const Snapshot& snapshot) {
  return snapshot.identity >= 1 && snapshot.identity <= kIdentityRowCount
             ? &kIdentityRows[snapshot.identity - 1]
             : nullptr;
}

}  // namespace

void Identify(AskOnce& processor, cpuidlib_snapshot* s) {
  ProcessorFacts facts{s->vendor, s->signature, nullptr, 0, L2Kilobytes(*s), s->core_type};
  const FactsAsked asked = IdentityAsks(facts);
  if (asked.cores) facts.cores = Cores(processor, *s);
  char brand[49] = {};
  if (asked.brand && ReadBrand(processor, *s, brand)) facts.brand = brand;
  const IdentityRow* row = FindIdentity(facts);
  s->identity = row != nullptr ? static_cast<uint32_t>(row - kIdentityRows) + 1 : 0;
  s->compiler_target =
      ChooseCompilerTarget(*s, row != nullptr ? row->compilerTarget.text() : nullptr);
}

const char* Microarchitecture(const Snapshot& snapshot) {
  const IdentityRow* row = RowOf(snapshot);
  return row != nullptr ? row->microarchitecture.text() : nullptr;
}

const char* Codename(const Snapshot& snapshot) {
  const IdentityRow* row = RowOf(snapshot);
  return row != nullptr ? row->codename.text() : nullptr;
}

const char* CompilerTarget(const Snapshot& snapshot) {
  return CompilerTargetName(snapshot.compiler_target);
}

int IdentityCount() { return static_cast<int>(kIdentityRowCount); }

bool GetIdentityInfo(int index, IdentityInfo* info) {
  if (index < 0 || static_cast<size_t>(index) >= kIdentityRowCount) return false;
  const IdentityRow& row = kIdentityRows[index];
  const SignatureKey& key = row.key;
  *info = IdentityInfo{};
  info->vendors = key.vendors;
  info->family_first = key.family.first;
  info->family_last = key.family.last;
  info->model_first = key.model.first;
  info->model_last = key.model.last;
  info->stepping_first = key.stepping.first;
  info->stepping_last = key.stepping.last;
  info->cores_first = key.cores.first;
  info->cores_last = key.cores.last;
  info->l2_kilobytes_first = key.l2Kilobytes.first;
  info->l2_kilobytes_last = key.l2Kilobytes.last;
  info->core_type = key.coreType;
  info->brand = key.brand.text();
  info->microarchitecture = row.microarchitecture.text();
  info->codename = row.codename.text();
  info->compiler_target = row.compilerTarget.text();
  return true;
}

}  // namespace cpuidlib
