// SPDX-License-Identifier: MIT
#include "topology/topology.h"

#include "record/leaf_ranges.h"
#include "record/bit_fields.h"
#include "record/snapshot_bits.h"
#include "record/snapshot_leaves.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kMaxLevelSubleaves = 8;
constexpr uint32_t kHtt = 1u << 28;  // leaf 1 EDX
constexpr uint32_t kTopologyExtensions = 1u << 22;
constexpr uint32_t kHybrid = 1u << 15;         // 7.0 EDX
constexpr uint32_t kHeterogeneous = 1u << 30;  // 0x80000026.0 EAX

uint32_t Register(const cpuidlib_snapshot& s, uint32_t leaf, int reg) {
  const size_t index = SnapshotLeafIndex(leaf, 0);
  if (!LeafKept(s, index)) return 0;
  const cpuidlib_registers& r = s.leaves[index];
  return reg == 0 ? r.eax : reg == 1 ? r.ebx : reg == 2 ? r.ecx : r.edx;
}

void AddLevel(cpuidlib_snapshot* s, uint32_t type, uint32_t shift) {
  if (s->topology_level_count >= CPUIDLIB_MAX_TOPOLOGY_LEVELS) return;
  s->topology_levels[s->topology_level_count++] = {type, shift > 31 ? 31 : shift};
}

// Leaf 0x1F, 0xB or 0x80000026: one sub-leaf a level, lowest first, until a
// null level type; EDX is the x2APIC id. False where the leaf reports
// nothing (EBX of sub-leaf 0 is 0, or its level type is), or levels that do
// not nest.
bool ReadLevels(AskOnce& processor, uint32_t leaf, const uint32_t (&types)[16],
                cpuidlib_snapshot* s) {
  const CpuidRegisters first = processor.CpuidSubleaf(leaf, 0);
  if (Bits(first.ecx, 8, 8) == 0 || Bits(first.ebx, 0, 16) == 0) return false;
  s->apic_id = first.edx;
  s->apic_id_bits = 32;
  CpuidRegisters r = first;
  for (uint32_t subleaf = 0; subleaf < kMaxLevelSubleaves; ++subleaf) {
    if (subleaf > 0) r = processor.CpuidSubleaf(leaf, subleaf);
    const uint32_t type = Bits(r.ecx, 8, 8);
    if (type == 0) break;
    const uint32_t ours = type < 16 ? types[type] : 0;
    uint32_t shift = Bits(r.eax, 0, 5);
    // Some processors give the thread level a shift of 0 while it counts
    // more than one logical processor; Linux takes the bits of that count.
    const uint32_t processors = Bits(r.ebx, 0, 16);
    if (ours == CPUIDLIB_LEVEL_THREAD && shift == 0 && processors > 1) shift = BitsFor(processors);
    AddLevel(s, ours, shift);
  }
  // Each level's ids lie within those of the level above it, or the answer
  // is of no use: a core would span packages.
  for (uint32_t i = 1; i < s->topology_level_count; ++i) {
    if (s->topology_levels[i].shift < s->topology_levels[i - 1].shift) {
      s->topology_level_count = 0;
    }
  }
  return s->topology_level_count != 0;
}

// Intel's level types of 0x1F and 0xB.
constexpr uint32_t kIntelTypes[16] = {0,
                                      CPUIDLIB_LEVEL_THREAD,
                                      CPUIDLIB_LEVEL_CORE,
                                      CPUIDLIB_LEVEL_MODULE,
                                      CPUIDLIB_LEVEL_TILE,
                                      CPUIDLIB_LEVEL_DIE,
                                      CPUIDLIB_LEVEL_DIE_GROUP};
// AMD's of 0x80000026 (1 core, 2 complex, 3 die, 4 socket): a level's shift
// leaves the id of the unit it names, which is what Intel's level one below
// it leaves, so each lands one level lower, as Linux maps them.
constexpr uint32_t kAmdTypes[16] = {0, CPUIDLIB_LEVEL_THREAD, CPUIDLIB_LEVEL_CORE,
                                    CPUIDLIB_LEVEL_COMPLEX, CPUIDLIB_LEVEL_DIE};

// Without a topology leaf: the initial APIC id of leaf 1, and the bits of
// threads and cores from the most logical processors a package may hold.
void LegacyLevels(cpuidlib_snapshot* s, AskOnce& processor) {
  const uint32_t ebx1 = Register(*s, 1, 1), edx1 = Register(*s, 1, 3);
  s->apic_id = Bits(ebx1, 24, 8);
  s->apic_id_bits = 8;
  const uint32_t logical = (edx1 & kHtt) != 0 ? Bits(ebx1, 16, 8) : 1;
  const uint32_t packageBits = BitsFor(logical == 0 ? 1 : logical);
  const bool amd = (s->vendor & (CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON)) != 0;
  if (amd && HighestLeaf(*s, 0x80000000) >= 0x80000008) {
    // 0x80000008 ECX: ApicIdSize bits for the cores, or with 0 the
    // legacy count NC + 1; without topology extensions each logical
    // processor is a core.
    const uint32_t ecx8 = Register(*s, 0x80000008, 2);
    const uint32_t coreBits =
        Bits(ecx8, 12, 4) != 0 ? Bits(ecx8, 12, 4) : BitsFor(Bits(ecx8, 0, 8) + 1);
    uint32_t threadsPerCore = 1;
    if ((Register(*s, 0x80000001, 2) & kTopologyExtensions) != 0 &&
        HighestLeaf(*s, 0x80000000) >= 0x8000001E) {
      // On family 0x15 this counts the cores of a compute unit.
      threadsPerCore = Bits(processor.Cpuid(0x8000001E).ebx, 8, 8) + 1;
    }
    const uint32_t threadBits = BitsFor(threadsPerCore);
    AddLevel(s, CPUIDLIB_LEVEL_THREAD, threadBits);
    AddLevel(s, CPUIDLIB_LEVEL_CORE, coreBits > threadBits ? coreBits : threadBits);
    return;
  }
  // Linux's parse_legacy: leaf 4's count of core ids where its first cache
  // is one, and the threads in what the package's ids hold beyond that.
  uint32_t cores = 1;
  constexpr uint32_t kLeaf4Cores =
      CPUIDLIB_VENDOR_INTEL | CPUIDLIB_VENDOR_CENTAUR | CPUIDLIB_VENDOR_ZHAOXIN;
  if ((s->vendor & kLeaf4Cores) != 0 && HighestLeaf(*s, 0) >= 4) {
    const uint32_t eax4 = processor.CpuidSubleaf(4, 0).eax;
    if (Bits(eax4, 0, 5) != 0) cores = Bits(eax4, 26, 6) + 1;
  }
  const uint32_t coreBits = BitsFor(cores);
  const uint32_t threadBits = packageBits > coreBits ? packageBits - coreBits : 0;
  AddLevel(s, CPUIDLIB_LEVEL_THREAD, threadBits);
  AddLevel(s, CPUIDLIB_LEVEL_CORE, coreBits + threadBits);
}

void ReadCoreType(AskOnce& processor, cpuidlib_snapshot* s, bool amdTopology) {
  const size_t leaf7 = SnapshotLeafIndex(7, 0);
  if ((s->vendor & CPUIDLIB_VENDOR_INTEL) != 0 && HighestLeaf(*s, 0) >= 0x1A &&
      LeafKept(*s, leaf7) && (s->leaves[leaf7].edx & kHybrid) != 0) {
    s->core_type_raw = Bits(processor.Cpuid(0x1A).eax, 24, 8);
    s->core_type = s->core_type_raw == 0x40   ? CPUIDLIB_CORE_PERFORMANCE
                   : s->core_type_raw == 0x20 ? CPUIDLIB_CORE_EFFICIENT
                                              : CPUIDLIB_CORE_NOT_SAID;
  } else if (amdTopology) {
    const CpuidRegisters r = processor.CpuidSubleaf(0x80000026, 0);
    if ((r.eax & kHeterogeneous) == 0) return;
    s->core_type_raw = Bits(r.ebx, 28, 4);
    s->core_type = s->core_type_raw == 0   ? CPUIDLIB_CORE_PERFORMANCE
                   : s->core_type_raw == 1 ? CPUIDLIB_CORE_EFFICIENT
                                           : CPUIDLIB_CORE_NOT_SAID;
  }
}

}  // namespace

void ReadTopology(AskOnce& processor, cpuidlib_snapshot* s) {
  const uint32_t basic = HighestLeaf(*s, 0), extended = HighestLeaf(*s, 0x80000000);
  const bool amd = (s->vendor & (CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON)) != 0;
  bool amdTopology = false;
  bool found = false;
  if (amd && extended >= 0x80000026) {
    found = amdTopology = ReadLevels(processor, 0x80000026, kAmdTypes, s);
  }
  if (!found && !amd && basic >= 0x1F) found = ReadLevels(processor, 0x1F, kIntelTypes, s);
  if (!found && basic >= 0xB) found = ReadLevels(processor, 0xB, kIntelTypes, s);
  if (!found) {
    s->topology_level_count = 0;
    LegacyLevels(s, processor);
  }
  ReadCoreType(processor, s, amdTopology);
}

}  // namespace cpuidlib
