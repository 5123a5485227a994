// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include <cpuid_library/machine.h>
#include <cpuid_library/snapshot.h>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

constexpr uint32_t kHtt = 1u << 28;

struct Vendor {
  const char* text;  // EBX, EDX, ECX
  uint32_t ebx, edx, ecx;
};
const Vendor kIntel = {"GenuineIntel", Word("Genu"), Word("ineI"), Word("ntel")};
const Vendor kCentaur = {"CentaurHauls", Word("Cent"), Word("aurH"), Word("auls")};
const Vendor kZhaoxin = {"  Shanghai  ", Word("  Sh"), Word("angh"), Word("ai  ")};

// A processor without a topology leaf: leaf 1's initial APIC id and count of
// logical processors, and leaf 4 up to the given highest basic leaf.
FakeProcessor Legacy(const Vendor& vendor, uint32_t highest, uint32_t apicId, uint32_t logical,
                     uint32_t edx1, uint32_t eax4) {
  FakeProcessor processor;
  processor.leaves[0] = {highest, vendor.ebx, vendor.ecx, vendor.edx};
  processor.leaves[1] = {0x6F0, apicId << 24 | logical << 16, 0, edx1};
  processor.leaves[4] = {eax4, 0, 0, 0};
  return processor;
}

// Linux's parse_legacy: cores from leaf 4 (EAX[31:26] + 1, where EAX[4:0]
// names a cache), on Intel, Centaur and Zhaoxin alike; with HTT the thread
// bits are order(EBX[23:16]) - order(cores), 0 where that is negative, and
// the core level's shift adds them to order(cores). A leaf-4 data cache is
// EAX[4:0] = 1.
TEST(Topology, WithoutATopologyLeafCountsAsLinuxsParseLegacy) {
  const struct {
    const char* name;
    const Vendor& vendor;
    uint32_t highest, logical, edx1, eax4;
    uint32_t threadShift, coreShift;
  } cases[] = {
      {"VIA Nano quad-core: 8 core ids", kCentaur, 0xA, 8, kHtt, 7u << 26 | 0x121, 0, 3},
      {"Zhaoxin, the same", kZhaoxin, 0xA, 8, kHtt, 7u << 26 | 0x121, 0, 3},
      {"6 logical, 4 cores: order 3 - order 2", kIntel, 4, 6, kHtt, 3u << 26 | 0x121, 1, 3},
      {"2 logical, 4 cores: no negative thread bits", kIntel, 4, 2, kHtt, 3u << 26 | 0x121, 0, 2},
      {"without HTT EBX[23:16] counts nothing", kIntel, 4, 16, 0, 0x121, 0, 0},
      {"leaf 4 without a cache counts one core", kIntel, 4, 2, kHtt, 7u << 26, 1, 1},
      {"leaf 4 beyond the highest leaf", kIntel, 3, 2, kHtt, 7u << 26 | 0x121, 1, 1},
  };
  for (const auto& c : cases) {
    FakeProcessor fake = Legacy(c.vendor, c.highest, 0, c.logical, c.edx1, c.eax4);
    Snapshot snapshot;
    FillSnapshot(fake, &snapshot);
    ASSERT_EQ(snapshot.topology_level_count, 2u) << c.name;
    EXPECT_EQ(snapshot.topology_levels[0].type, uint32_t{CPUIDLIB_LEVEL_THREAD}) << c.name;
    EXPECT_EQ(snapshot.topology_levels[0].shift, c.threadShift) << c.name;
    EXPECT_EQ(snapshot.topology_levels[1].type, uint32_t{CPUIDLIB_LEVEL_CORE}) << c.name;
    EXPECT_EQ(snapshot.topology_levels[1].shift, c.coreShift) << c.name;
  }
}

// The VIA Nano quad-core's four logical processors, APIC ids 0, 2, 4 and 6:
// four cores of one thread, in one package.
TEST(Topology, AViaNanoQuadCoreIsFourCores) {
  std::vector<FakeProcessor> fakes;
  for (uint32_t apic : {0u, 2u, 4u, 6u}) {
    fakes.push_back(Legacy(kCentaur, 0xA, apic, 8, kHtt, 7u << 26 | 0x121));
  }
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
  EXPECT_EQ(topology.packages, 1u);
  EXPECT_EQ(topology.cores, 4u);
  EXPECT_EQ(topology.threads_per_core, 1u);
}

// Leaf 0xB's thread level with a shift of 0 but EBX[15:0] = 2: Linux's
// parse_topology_leaf ("has shift level 0 but 2 CPUs. Fixing it up") takes
// order(2) = 1 bit, so APIC ids 0 to 3 are two cores of two threads.
TEST(Topology, AThreadLevelOfShift0CountingTwoIsRepaired) {
  std::vector<FakeProcessor> fakes;
  for (uint32_t apic = 0; apic < 4; ++apic) {
    FakeProcessor fake;
    fake.leaves[0] = {0xB, kIntel.ebx, kIntel.ecx, kIntel.edx};
    fake.subleaves[{0xB, 0}] = {0, 2, 0x100, apic};
    fake.subleaves[{0xB, 1}] = {4, 8, 0x201, apic};
    fake.subleaves[{0xB, 2}] = {0, 0, 2, apic};
    fakes.push_back(fake);
  }
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  EXPECT_EQ(machine[0].snapshot.topology_levels[0].shift, 1u);
  const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
  EXPECT_EQ(topology.cores, 2u);
  EXPECT_EQ(topology.threads_per_core, 2u);
}

// Levels that do not nest (a level's shift below the one beneath it) are of
// no use: the snapshot reads the processor as it would without that leaf,
// never one core across packages. Where they nest, each shift is EAX[4:0]
// (the SDM's and the APM's field), 31 at most.
TEST(Topology, LevelsThatDoNotNestAreNotUsed) {
  const Vendor kAmd = {"AuthenticAMD", Word("Auth"), Word("enti"), Word("cAMD")};
  const auto level = [](uint32_t shift, uint32_t type, uint32_t subleaf) {
    return CpuidRegisters{shift, 4, type << 8 | subleaf, 5};
  };
  const struct {
    const char* name;
    const Vendor& vendor;
    uint32_t leaf;
    std::vector<CpuidRegisters> levels;
    std::vector<uint32_t> shifts;  // none: as without the leaf
  } cases[] = {
      {"0xB: thread 31 below core 2", kIntel, 0xB, {level(31, 1, 0), level(2, 2, 1)}, {}},
      {"0x1F: die 3 below core 5",
       kIntel,
       0x1F,
       {level(1, 1, 0), level(5, 2, 1), level(3, 5, 2)},
       {}},
      {"0x80000026: complex 1 below core 4",
       kAmd,
       0x80000026,
       {level(4, 1, 0), level(1, 2, 1), level(6, 3, 2), level(6, 4, 3)},
       {}},
      {"0xB: EAX 0xFFFFFFE1 and 0xFFFFFFFF nest",
       kIntel,
       0xB,
       {level(0xFFFFFFE1, 1, 0), level(0xFFFFFFFF, 2, 1)},
       {1, 31}},
  };
  for (const auto& c : cases) {
    FakeProcessor without = Legacy(c.vendor, 0x1F, 5, 4, kHtt, 0);
    without.leaves[0x80000000] = {0x80000026, 0, 0, 0};
    without.subleaves[{0xB, 0}] = level(1, 1, 0);
    without.subleaves[{0xB, 1}] = level(3, 2, 1);
    FakeProcessor with = without;
    for (uint32_t i = 0; i < c.levels.size(); ++i) with.subleaves[{c.leaf, i}] = c.levels[i];
    if (c.leaf == 0xB) without.subleaves.clear();
    Snapshot expected, actual;
    FillSnapshot(without, &expected);
    FillSnapshot(with, &actual);
    std::vector<uint32_t> shifts = c.shifts, types;
    if (shifts.empty()) {
      EXPECT_GT(expected.topology_level_count, 0u) << c.name;
      for (uint32_t i = 0; i < expected.topology_level_count; ++i) {
        shifts.push_back(expected.topology_levels[i].shift);
        types.push_back(expected.topology_levels[i].type);
      }
    }
    std::vector<uint32_t> actualShifts, actualTypes;
    for (uint32_t i = 0; i < actual.topology_level_count; ++i) {
      actualShifts.push_back(actual.topology_levels[i].shift);
      actualTypes.push_back(actual.topology_levels[i].type);
    }
    EXPECT_EQ(actualShifts, shifts) << c.name;
    if (c.shifts.empty()) {
      EXPECT_EQ(actualTypes, types) << c.name;
    }
  }
}

// Each level's type by its documented code: Intel's 0x1F (SDM: 1 SMT,
// 2 core, 3 module, 4 tile, 5 die) and all four of AMD's 0x80000026 (APM:
// 1 core, 2 complex, 3 die, 4 socket, each one level lower, as Linux maps
// them). A leaf whose sub-leaf 0 counts no processor (EBX[15:0] = 0) is
// not read: 0x1F gives way to 0xB, 0xB to leaf 1.
TEST(Topology, LevelsTakeTheTypesTheirCodesName) {
  const Vendor kAmd = {"AuthenticAMD", Word("Auth"), Word("enti"), Word("cAMD")};
  const auto level = [](uint32_t shift, uint32_t count, uint32_t type, uint32_t subleaf) {
    return CpuidRegisters{shift, count, type << 8 | subleaf, 9};
  };
  const struct {
    const char* name;
    const Vendor& vendor;
    uint32_t leaf;
    std::vector<CpuidRegisters> levels;
    std::vector<uint32_t> types, shifts;
    uint32_t apicId;
  } cases[] = {
      {"0x1F, every Intel type",
       kIntel,
       0x1F,
       {level(1, 2, 1, 0), level(3, 8, 2, 1), level(4, 16, 3, 2), level(5, 32, 4, 3),
        level(6, 64, 5, 4)},
       {CPUIDLIB_LEVEL_THREAD, CPUIDLIB_LEVEL_CORE, CPUIDLIB_LEVEL_MODULE, CPUIDLIB_LEVEL_TILE,
        CPUIDLIB_LEVEL_DIE},
       {1, 3, 4, 5, 6},
       9},
      {"0x80000026, AMD's four",
       kAmd,
       0x80000026,
       {level(1, 2, 1, 0), level(4, 16, 2, 1), level(5, 32, 3, 2), level(6, 64, 4, 3)},
       {CPUIDLIB_LEVEL_THREAD, CPUIDLIB_LEVEL_CORE, CPUIDLIB_LEVEL_COMPLEX, CPUIDLIB_LEVEL_DIE},
       {1, 4, 5, 6},
       9},
      {"0x1F counting none gives way to 0xB",
       kIntel,
       0x1F,
       {level(1, 0, 1, 0), level(3, 0, 2, 1)},
       {CPUIDLIB_LEVEL_THREAD, CPUIDLIB_LEVEL_CORE},
       {2, 7},
       7},
      {"0xB counting none gives way to leaf 1",
       kIntel,
       0xB,
       {level(1, 0, 1, 0), level(3, 0, 2, 1)},
       {CPUIDLIB_LEVEL_THREAD, CPUIDLIB_LEVEL_CORE},
       {0, 0},
       5},
  };
  for (const auto& c : cases) {
    // Leaf 1: initial APIC id 5, no HTT; 0xB: x2APIC id 7, shifts 2 and 7.
    FakeProcessor fake = Legacy(c.vendor, 0x1F, 5, 4, 0, 0);
    fake.leaves[0x80000000] = {0x80000026, 0, 0, 0};
    fake.subleaves[{0xB, 0}] = {2, 4, 0x100, 7};
    fake.subleaves[{0xB, 1}] = {7, 128, 0x201, 7};
    if (c.leaf == 0xB) fake.subleaves.clear();
    for (uint32_t i = 0; i < c.levels.size(); ++i) fake.subleaves[{c.leaf, i}] = c.levels[i];
    Snapshot s;
    FillSnapshot(fake, &s);
    std::vector<uint32_t> types, shifts;
    for (uint32_t i = 0; i < s.topology_level_count; ++i) {
      types.push_back(s.topology_levels[i].type);
      shifts.push_back(s.topology_levels[i].shift);
    }
    EXPECT_EQ(types, c.types) << c.name;
    EXPECT_EQ(shifts, c.shifts) << c.name;
    EXPECT_EQ(s.apic_id, c.apicId) << c.name;
  }
}

// AMD without topology extensions (APM, 0x80000008 ECX): ApicIdSize
// (ECX[15:12]) bits of core ids, else NC + 1 (ECX[7:0]) cores; Linux's
// parse_8000_0008 takes the same. Four cores a package with ApicIdSize 3
// and APIC ids 0, 2, 4, 6 and 8, 10, 12, 14 are two packages (not four, as
// NC alone would give); NC + 1 = 2 without ApicIdSize, two cores of one
// package (as the K8 Manchester dump has it).
TEST(Topology, AmdsCoreBitsAreApicIdSizeElseNcPlusOne) {
  const Vendor kAmd = {"AuthenticAMD", Word("Auth"), Word("enti"), Word("cAMD")};
  const struct {
    const char* name;
    uint32_t ecx8;
    std::vector<uint32_t> apicIds;
    uint32_t packages, cores;
  } cases[] = {
      {"ApicIdSize 3, sparse ids", 0x3003, {0, 2, 4, 6, 8, 10, 12, 14}, 2, 8},
      {"NC + 1 = 2", 0x0001, {0, 1}, 1, 2},
  };
  for (const auto& c : cases) {
    std::vector<FakeProcessor> fakes;
    for (uint32_t apic : c.apicIds) {
      FakeProcessor fake = Legacy(kAmd, 1, apic, 4, kHtt, 0);
      fake.leaves[0x80000000] = {0x80000008, 0, 0, 0};
      fake.leaves[0x80000001] = {0, 0, 1u << 1, 0};  // CmpLegacy
      fake.leaves[0x80000008] = {0, 0, c.ecx8, 0};
      fakes.push_back(fake);
    }
    const std::vector<LogicalProcessor> machine = MachineOf(fakes);
    const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
    EXPECT_EQ(topology.packages, c.packages) << c.name;
    EXPECT_EQ(topology.cores, c.cores) << c.name;
    EXPECT_EQ(topology.threads_per_core, 1u) << c.name;
  }
}

// AMD's heterogeneous cores are told by 0x80000026.0 EAX bit 30 (APM:
// HeterogeneousCores); the core type is then EBX[31:28] (0 performance,
// 1 efficient). Bit 29 says nothing of it.
TEST(Topology, AmdsCoreTypeOnlyWhereEaxBit30SaysTheCoresDiffer) {
  const Vendor kAmd = {"AuthenticAMD", Word("Auth"), Word("enti"), Word("cAMD")};
  const struct {
    uint32_t eaxBit;
    uint32_t coreType;
  } cases[] = {{30, CPUIDLIB_CORE_EFFICIENT}, {29, CPUIDLIB_CORE_NOT_SAID}};
  for (const auto& c : cases) {
    FakeProcessor fake = Legacy(kAmd, 1, 0, 2, kHtt, 0);
    fake.leaves[0x80000000] = {0x80000026, 0, 0, 0};
    fake.subleaves[{0x80000026, 0}] = {1u << c.eaxBit | 1, 1u << 28 | 2, 0x100, 0};
    fake.subleaves[{0x80000026, 1}] = {4, 16, 0x201, 0};
    Snapshot s;
    FillSnapshot(fake, &s);
    EXPECT_EQ(s.core_type, c.coreType) << "bit " << c.eaxBit;
  }
}

}  // namespace
}  // namespace cpuidlib
