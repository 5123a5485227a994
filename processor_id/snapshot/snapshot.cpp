// SPDX-License-Identifier: MIT
// The exported forms of the inline feature queries are defined here.
#define CPUIDLIB_NO_INLINE
#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>

#include "record/ask_once.h"
#include "caches/caches.h"
#include "features/feature_corrections.h"
#include "features/feature_table.h"
#include "features/feature_words.h"
#include "identity/hypervisor.h"
#include "identity/identify.h"
#include "record/register_bytes.h"
#include "topology/topology.h"
#include "record/snapshot_bits.h"
#include "identity/vendors.h"
#include "snapshot/leaf_facts.h"
#include "features/x86_64_level.h"

namespace cpuidlib {

static_assert(sizeof(cpuidlib_snapshot) == 1480,
              "the record keeps its size within a major version");

namespace {

constexpr uint32_t kExtendedBase = 0x80000000;
constexpr uint32_t kCentaurBase = 0xC0000000;
constexpr uint32_t kHypervisorBit = 1u << 31;

cpuidlib_registers Registers(const CpuidRegisters& r) {
  return cpuidlib_registers{r.eax, r.ebx, r.ecx, r.edx};
}

// The highest leaf of a range is its base's EAX, and only where that lies in
// the range: a processor without the range answers with other data (Intel
// with its highest basic leaf's, AMD with zeros).
uint32_t HighestLeafOfRange(const CpuidRegisters& base, uint32_t leaf) {
  return (base.eax >> 16) == (leaf >> 16) ? base.eax : 0;
}

struct Ranges {
  uint32_t basic;
  uint32_t extended;  // 0: none
  uint32_t centaur;   // 0: none
  uint32_t leaf7Subleaves;
};

bool InRange(const Ranges& ranges, const LeafId& id) {
  if (id.leaf >= kCentaurBase) return ranges.centaur != 0 && id.leaf <= ranges.centaur;
  if (id.leaf >= kExtendedBase) return ranges.extended != 0 && id.leaf <= ranges.extended;
  if (id.leaf > ranges.basic) return false;
  return id.leaf != 7 || id.subleaf <= ranges.leaf7Subleaves;
}

// Every part needs the ranges, the vendor, leaf 1 (the signature, the APIC
// id) and 0x80000001 (AMD's topology extensions); the others hold features.
bool EveryPartNeeds(const LeafId& id) {
  return id.subleaf == 0 && (id.leaf == 0 || id.leaf == 1 || id.leaf == kExtendedBase ||
                             id.leaf == kExtendedBase + 1 || id.leaf == kCentaurBase);
}

// Each leaf once, and none beyond its range.
void ReadLeaves(Processor& processor, bool features, cpuidlib_snapshot* s) {
  Ranges ranges{};
  const CpuidRegisters leaf0 = processor.Cpuid(0);
  ranges.basic = leaf0.eax;
  StoreWord(s->vendor_text, leaf0.ebx);
  StoreWord(s->vendor_text + 4, leaf0.edx);
  StoreWord(s->vendor_text + 8, leaf0.ecx);
  s->vendor = VendorFromText(s->vendor_text);
  const CpuidRegisters extended = processor.Cpuid(kExtendedBase);
  ranges.extended = HighestLeafOfRange(extended, kExtendedBase);
  // Other vendors give leaves from 0xC0000000 other meanings, or none.
  CpuidRegisters centaur{};
  if ((s->vendor & (CPUIDLIB_VENDOR_CENTAUR | CPUIDLIB_VENDOR_ZHAOXIN)) != 0) {
    centaur = processor.Cpuid(kCentaurBase);
    ranges.centaur = HighestLeafOfRange(centaur, kCentaurBase);
  }
  for (size_t i = 0; i < CPUIDLIB_SNAPSHOT_LEAVES; ++i) {
    const LeafId& id = kSnapshotLeaves[i];
    if (!InRange(ranges, id) || (!features && !EveryPartNeeds(id))) continue;
    if (id.leaf == 0) {
      s->leaves[i] = Registers(leaf0);
    } else if (id.leaf == kExtendedBase || id.leaf == kCentaurBase) {
      s->leaves[i] = Registers(id.leaf == kExtendedBase ? extended : centaur);
    } else {
      s->leaves[i] = Registers(processor.CpuidSubleaf(id.leaf, id.subleaf));
    }
    if (id.leaf == 7 && id.subleaf == 0) ranges.leaf7Subleaves = s->leaves[i].eax;
    s->leaf_kept |= uint32_t{1} << i;
  }
}

// Family and model as Linux shows them: the extended family counts only
// with base family 0xF, the extended model from family 6 on.
cpuidlib_signature SignatureOf(uint32_t eax) {
  cpuidlib_signature signature{};
  signature.eax = eax;
  signature.family = (eax >> 8) & 0xF;
  if (signature.family == 0xF) signature.family += (eax >> 20) & 0xFF;
  signature.model = (eax >> 4) & 0xF;
  if (signature.family >= 6) signature.model += ((eax >> 16) & 0xF) << 4;
  signature.stepping = eax & 0xF;
  return signature;
}

void SetFeatures(cpuidlib_snapshot* s) {
  for (const FeatureSpan& span : kFeatureSpans.items) {
    if (!LeafKept(*s, span.snapshotLeaf) || (span.vendors & s->vendor) == 0) continue;
    s->has[span.word] |= SpanBits(span, RegisterValue(s->leaves[span.snapshotLeaf], span.reg));
  }
  CorrectFeatures(s);
}

// Without XSAVE enabled by the OS no extended state is; otherwise XCR0 says
// which, where the processor object knows it. The snapshot's own leaf 1 is
// the guard, so the processor does not ask for it again.
void ReadOsState(Processor& processor, cpuidlib_snapshot* s) {
  const size_t leaf1 = SnapshotLeafIndex(1, 0);
  const uint32_t leaf1Ecx = LeafKept(*s, leaf1) ? s->leaves[leaf1].ecx : 0;
  s->xcr0_known = processor.ReadXcr0After(leaf1Ecx, &s->xcr0) ? 1 : 0;
  if (s->xcr0_known == 0) s->xcr0 = 0;
}

// Features that the OS enables by a control bit that CPUID reports, besides
// any XCR0 state: RDPKRU and WRPKRU fault unless CR4.PKE is set (OSPKE).
struct EnabledBy {
  cpuidlib_feature feature, enabler;
};
constexpr EnabledBy kEnabledBy[] = {{CPUIDLIB_FEATURE_PKU, CPUIDLIB_FEATURE_OSPKE}};

void SetUsable(cpuidlib_snapshot* s) {
  uint32_t enabled[CPUIDLIB_FEATURE_WORDS] = {};
  for (const StateWords& state : kFeatureStates.items) {
    // What the OS set in IA32_XSS no program can read.
    if (state.state.xss != 0) continue;
    const uint64_t xcr0 = state.state.xcr0;
    if (xcr0 != 0 && (s->xcr0_known == 0 || (s->xcr0 & xcr0) != xcr0)) continue;
    for (size_t w = 0; w < CPUIDLIB_FEATURE_WORDS; ++w) enabled[w] |= state.words[w];
  }
  for (size_t w = 0; w < CPUIDLIB_FEATURE_WORDS; ++w) s->usable[w] = s->has[w] & enabled[w];
  for (const EnabledBy& rule : kEnabledBy) {
    if (!TestBit(s->has, rule.enabler)) SetBit(s->usable, rule.feature, false);
  }
}

bool LacksItsControlBit(const cpuidlib_snapshot& s, cpuidlib_feature feature) {
  for (const EnabledBy& rule : kEnabledBy) {
    if (rule.feature == feature && !TestBit(s.has, rule.enabler)) return true;
  }
  return false;
}

}  // namespace

void FillSnapshot(Processor& processor, Snapshot* snapshot, uint32_t parts) {
  // The remaining leaves are decoded with the features and the hypervisor.
  if ((parts & CPUIDLIB_PART_LEAVES) != 0) parts |= CPUIDLIB_PART_FEATURES;
  *snapshot = Snapshot{};
  snapshot->parts_not_read = CPUIDLIB_PART_ALL & ~parts;
  snapshot->cpuid = IsCpuidSupported(processor) != 0 ? 1 : 0;
  if (snapshot->cpuid == 0) {
    snapshot->vendor = CPUIDLIB_VENDOR_UNKNOWN;
    snapshot->xcr0_known = 1;
    return;
  }
  const bool features = (parts & CPUIDLIB_PART_FEATURES) != 0;
  ReadLeaves(processor, features, snapshot);
  const size_t leaf1 = SnapshotLeafIndex(1, 0);
  if (LeafKept(*snapshot, leaf1)) snapshot->signature = SignatureOf(snapshot->leaves[leaf1].eax);
  if (features) SetFeatures(snapshot);
  // The caches and the topology ask some of the same leaves.
  AskOnce once(processor);
  if ((parts & CPUIDLIB_PART_CACHES) != 0) ReadCaches(once, snapshot);
  if ((parts & CPUIDLIB_PART_TOPOLOGY) != 0) ReadTopology(once, snapshot);
  if (!features) return;
  ReadOsState(processor, snapshot);
  SetUsable(snapshot);
  snapshot->x86_64_level = LevelFromFeatures(*snapshot);
  snapshot->x86_64_level_usable = UsableLevelFromFeatures(*snapshot);
  Identify(once, snapshot);
  if (LeafKept(*snapshot, leaf1) && (snapshot->leaves[leaf1].ecx & kHypervisorBit) != 0) {
    FindHypervisor(processor, snapshot);
  }
  // The hypervisor's timing leaf takes its base.
  if ((parts & CPUIDLIB_PART_LEAVES) != 0) ReadLeafFacts(once, snapshot);
}

void FillSnapshot(Processor& processor, Snapshot* snapshot) {
  FillSnapshot(processor, snapshot, CPUIDLIB_PART_ALL);
}

void FillSnapshot(Snapshot* snapshot, uint32_t parts) {
  FillSnapshot(HardwareProcessor(), snapshot, parts);
}

void FillSnapshot(Snapshot* snapshot) { FillSnapshot(HardwareProcessor(), snapshot); }

bool SnapshotHolds(const Snapshot& snapshot, uint32_t parts) {
  return (snapshot.parts_not_read & parts) == 0;
}

bool HasFeature(const Snapshot& snapshot, Feature feature) {
  return SnapshotHolds(snapshot, CPUIDLIB_PART_FEATURES) && IsFeature(feature) &&
         TestBit(snapshot.has, feature);
}

bool CanUseFeature(const Snapshot& snapshot, Feature feature) {
  return SnapshotHolds(snapshot, CPUIDLIB_PART_FEATURES) && IsFeature(feature) &&
         TestBit(snapshot.usable, feature);
}

FeatureState GetFeatureState(const Snapshot& snapshot, Feature feature) {
  if (!SnapshotHolds(snapshot, CPUIDLIB_PART_FEATURES)) return CPUIDLIB_FEATURE_NOT_READ;
  if (!HasFeature(snapshot, feature)) return CPUIDLIB_FEATURE_ABSENT;
  if (CanUseFeature(snapshot, feature)) return CPUIDLIB_FEATURE_USABLE;
  if (kFeatureTable[feature].state.xss != 0) return CPUIDLIB_FEATURE_STATE_UNKNOWN;
  return snapshot.xcr0_known != 0 || LacksItsControlBit(snapshot, feature)
             ? CPUIDLIB_FEATURE_NOT_ENABLED
             : CPUIDLIB_FEATURE_STATE_UNKNOWN;
}

bool GetXcr0(const Snapshot& snapshot, uint64_t* xcr0) {
  *xcr0 = snapshot.xcr0;
  return snapshot.xcr0_known != 0;
}

int X86_64Level(const Snapshot& snapshot) {
  return SnapshotHolds(snapshot, CPUIDLIB_PART_FEATURES) ? snapshot.x86_64_level : -1;
}

int X86_64LevelUsable(const Snapshot& snapshot) {
  return SnapshotHolds(snapshot, CPUIDLIB_PART_FEATURES) ? snapshot.x86_64_level_usable : -1;
}

Signature GetSignature(const Snapshot& snapshot) { return snapshot.signature; }

bool HypervisorPresent(const Snapshot& snapshot) { return snapshot.hypervisor_present != 0; }

void GetHypervisorSignature(const Snapshot& snapshot, char buffer[13]) {
  for (int i = 0; i < 12; ++i) buffer[i] = snapshot.hypervisor_signature[i];
  buffer[12] = '\0';
}

const char* HypervisorName(const Snapshot& snapshot) {
  if (snapshot.hypervisor_base == 0) return nullptr;
  return KnownHypervisorName(snapshot.hypervisor_signature);
}

int CacheCount(const Snapshot& snapshot) {
  if (!SnapshotHolds(snapshot, CPUIDLIB_PART_CACHES)) return -1;
  return static_cast<int>(snapshot.cache_count < CPUIDLIB_MAX_CACHES ? snapshot.cache_count
                                                                     : CPUIDLIB_MAX_CACHES);
}

bool GetCache(const Snapshot& snapshot, int index, Cache* cache) {
  if (index < 0 || index >= CacheCount(snapshot)) return false;
  *cache = snapshot.caches[index];
  return true;
}

bool SnapshotLeaf(const Snapshot& snapshot, uint32_t leaf, uint32_t subleaf,
                  cpuidlib_registers* registers) {
  const size_t index = SnapshotLeafIndex(leaf, subleaf);
  if (!LeafKept(snapshot, index)) return false;
  *registers = snapshot.leaves[index];
  return true;
}

}  // namespace cpuidlib
