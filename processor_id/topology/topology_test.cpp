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

std::vector<LogicalProcessor> Machine(std::vector<FakeProcessor>& fakes) {
  std::vector<Processor*> processors;
  for (FakeProcessor& fake : fakes) processors.push_back(&fake);
  std::vector<LogicalProcessor> machine(fakes.size());
  FillMachine(processors.data(), processors.size(), machine.data());
  return machine;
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
  const std::vector<LogicalProcessor> machine = Machine(fakes);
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
  const std::vector<LogicalProcessor> machine = Machine(fakes);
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

}  // namespace
}  // namespace cpuidlib
