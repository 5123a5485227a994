// SPDX-License-Identifier: MIT
#include <cpuid_library/machine.h>

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

// A logical processor of an Intel machine whose leaf 0xB gives thread and
// core levels of those shifts, with that x2APIC id.
FakeProcessor WithApicId(uint32_t apicId, uint32_t threadShift, uint32_t packageShift) {
  FakeProcessor processor;
  processor.leaves[0] = {0xB, Word("Genu"), Word("ntel"), Word("ineI")};
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  processor.subleaves[{0xB, 0}] = {threadShift, 2, 0x100, apicId};
  processor.subleaves[{0xB, 1}] = {packageShift, 4, 0x201, apicId};
  processor.subleaves[{0xB, 2}] = {0, 0, 2, apicId};
  return processor;
}

// Two packages of two cores of two threads, listed out of APIC order: each
// is numbered by its APIC id's bits, never by the counts of EBX.
TEST(Machine, NumbersPackagesCoresAndThreadsFromTheApicIds) {
  std::vector<FakeProcessor> fakes;
  for (uint32_t apic : {0x11u, 0x0u, 0x1u, 0x10u, 0x2u, 0x3u, 0x12u, 0x13u}) {
    fakes.push_back(WithApicId(apic, 1, 4));
  }
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  const struct {
    uint32_t package, core, thread;
  } expected[] = {{1, 2, 1}, {0, 0, 0}, {0, 0, 1}, {1, 2, 0},
                  {0, 1, 0}, {0, 1, 1}, {1, 3, 0}, {1, 3, 1}};
  for (size_t i = 0; i < machine.size(); ++i) {
    EXPECT_EQ(machine[i].package, expected[i].package) << i;
    EXPECT_EQ(machine[i].core, expected[i].core) << i;
    EXPECT_EQ(machine[i].thread, expected[i].thread) << i;
  }
  const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
  EXPECT_EQ(topology.packages, 2u);
  EXPECT_EQ(topology.cores, 4u);
  EXPECT_EQ(topology.threads_per_core, 2u);
  EXPECT_EQ(topology.logical, 8u);
}

// A large machine in a scrambled order: 4 packages of 512 cores of 2
// threads (APIC id bit 0 the thread, bits 1-9 the core, 10-11 the package),
// every number worked out from the id's bits.
TEST(Machine, NumbersALargeMachineInAnyOrderByItsApicIds) {
  constexpr uint32_t kCount = 4 * 512 * 2;
  std::vector<FakeProcessor> fakes;
  for (uint32_t n = 0; n < kCount; ++n) fakes.push_back(WithApicId((n * 769) % kCount, 1, 10));
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  for (size_t i = 0; i < machine.size(); ++i) {
    const uint32_t apic = (static_cast<uint32_t>(i) * 769) % kCount;
    ASSERT_EQ(machine[i].package, apic >> 10) << i;
    ASSERT_EQ(machine[i].core, apic >> 1) << i;
    ASSERT_EQ(machine[i].thread, apic & 1) << i;
  }
  const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
  EXPECT_EQ(topology.packages, 4u);
  EXPECT_EQ(topology.cores, 2048u);
  EXPECT_EQ(topology.threads_per_core, 2u);
  EXPECT_EQ(topology.logical, kCount);
}

// An AMD logical processor whose 0x80000026 has the four levels (1 core, 2
// complex, 3 die, 4 socket) of those shifts, each the APIC id's shift to the
// id of the unit its type names, as the APM has it.
FakeProcessor WithAmdLevels(uint32_t apicId, const uint32_t (&shifts)[4]) {
  FakeProcessor processor;
  processor.leaves[0] = {0x10, Word("Auth"), Word("cAMD"), Word("enti")};
  processor.leaves[0x80000000] = {0x80000026, 0, 0, 0};
  for (uint32_t level = 0; level < 4; ++level) {
    processor.subleaves[{0x80000026, level}] = {shifts[level], 1u << shifts[level],
                                                (level + 1) << 8 | level, apicId};
  }
  return processor;
}

// Linux maps those levels one domain lower (topo_domain_map_80000026: the
// complex is its tile, AMD's die its die), so that a die's id is the APIC id
// shifted by the die level's shift and a complex's by the complex level's,
// each numbered in their order. A package of 2 dies of 2 complexes of 8
// cores of 2 threads, and the Strix Point report's shifts 1, 4, 5, 5 with
// APIC ids 0-7 and 16-31: one die, its two complexes the report's two L3
// instances (of 8 and of 16 logical processors).
TEST(Machine, AmdsComplexesLieWithinItsDies) {
  std::vector<uint32_t> all, strixPoint;
  for (uint32_t apic = 0; apic < 64; ++apic) all.push_back(apic);
  for (uint32_t apic = 0; apic < 32; ++apic) {
    if (apic < 8 || apic >= 16) strixPoint.push_back(apic);
  }
  const struct {
    const char* name;
    uint32_t shifts[4];
    const std::vector<uint32_t>& apicIds;
    uint32_t dies;
  } cases[] = {
      {"2 dies x 2 complexes x 8 cores x 2 threads", {1, 4, 5, 6}, all, 2},
      {"Strix Point", {1, 4, 5, 5}, strixPoint, 1},
  };
  for (const auto& c : cases) {
    std::vector<FakeProcessor> fakes;
    for (uint32_t apic : c.apicIds) fakes.push_back(WithAmdLevels(apic, c.shifts));
    const std::vector<LogicalProcessor> machine = MachineOf(fakes);
    for (size_t i = 0; i < machine.size(); ++i) {
      const uint32_t apic = c.apicIds[i];
      EXPECT_EQ(machine[i].package, 0u) << c.name << ", APIC id " << apic;
      EXPECT_EQ(machine[i].die, apic >> c.shifts[2]) << c.name << ", APIC id " << apic;
      EXPECT_EQ(machine[i].complex, apic >> c.shifts[1]) << c.name << ", APIC id " << apic;
      EXPECT_EQ(machine[i].core, i / 2) << c.name << ", APIC id " << apic;
      EXPECT_EQ(machine[i].thread, apic & 1) << c.name << ", APIC id " << apic;
    }
    EXPECT_EQ(machine.back().die + 1, c.dies) << c.name;
    const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
    EXPECT_EQ(topology.packages, 1u) << c.name;
    EXPECT_EQ(topology.cores, machine.size() / 2) << c.name;
  }
}

// Leaf 0x1F's die level (SMT 1, core 2, die 3: 2 packages of 2 dies of 2
// cores of 2 threads): Linux's die_id is the APIC id shifted by the level
// below the die's (2), its package id by the die level's (3); the machine
// numbers each die across the machine in that order. Each processor is
// numbered by its place in the list given, and the record's reserved words
// are left 0.
TEST(Machine, DiesAreLinuxsDieIdsInOrder) {
  std::vector<FakeProcessor> fakes;
  const uint32_t apicIds[] = {15, 0, 5, 10, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};
  for (uint32_t apic : apicIds) {
    FakeProcessor processor = WithApicId(apic, 1, 2);
    processor.leaves[0].eax = 0x1F;
    processor.subleaves[{0x1F, 0}] = {1, 2, 0x100, apic};
    processor.subleaves[{0x1F, 1}] = {2, 4, 0x201, apic};
    processor.subleaves[{0x1F, 2}] = {3, 8, 0x502, apic};
    processor.subleaves[{0x1F, 3}] = {0, 0, 3, apic};
    fakes.push_back(processor);
  }
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  for (size_t i = 0; i < machine.size(); ++i) {
    EXPECT_EQ(machine[i].cpu, i);
    EXPECT_EQ(machine[i].die, apicIds[i] >> 2) << "APIC id " << apicIds[i];
    EXPECT_EQ(machine[i].package, apicIds[i] >> 3) << "APIC id " << apicIds[i];
    for (uint32_t word : machine[i].reserved) EXPECT_EQ(word, 0u) << i;
  }
}

// A processor without the cache shares no instance of it: the L3 of leaf 4
// (sharing ids 16) is shared by the one processor that has it alone.
TEST(Machine, AProcessorWithoutTheCacheDoesNotShareIt) {
  std::vector<FakeProcessor> fakes;
  for (uint32_t apic : {0u, 1u}) fakes.push_back(WithApicId(apic, 1, 5));
  fakes[0].subleaves[{4, 0}] = {0x0003C163, 0x01C0003F, 0x3FFF, 0};
  fakes[0].leaves[0].eax = 0xB;
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  ASSERT_EQ(CacheCount(machine[0].snapshot), 1);
  EXPECT_EQ(CacheSharedBy(machine.data(), machine.size(), 0, 0), 1);
  EXPECT_FALSE(SharesCache(machine[0], machine[1], machine[0].snapshot.caches[0]));
}

// A virtual machine that gives every processor the same APIC id, or none:
// each counts as a core of its own, never 0 cores.
TEST(Machine, ApicIdsThatDoNotAddUpGiveACoreEach) {
  for (uint32_t shift : {0u, 31u}) {
    std::vector<FakeProcessor> fakes(3, WithApicId(0, shift, shift));
    const std::vector<LogicalProcessor> machine = MachineOf(fakes);
    const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
    EXPECT_EQ(topology.packages, 1u) << shift;
    EXPECT_EQ(topology.cores, 3u) << shift;
    EXPECT_EQ(topology.threads_per_core, 1u) << shift;
  }
  std::vector<FakeProcessor> none(1);
  const std::vector<LogicalProcessor> one = MachineOf(none);
  EXPECT_EQ(GetMachineTopology(one.data(), one.size()).cores, 1u) << "no CPUID at all";
}

// The L3's EAX[25:14] + 1 of 16 ids: processors whose APIC ids agree above
// bit 4 share it, as Linux's shared_cpu_list counts them.
TEST(Machine, ACacheIsSharedByTheApicIdsItsSharingIdsCover) {
  std::vector<FakeProcessor> fakes;
  for (uint32_t apic : {0u, 1u, 8u, 15u, 16u, 17u}) {
    FakeProcessor p = WithApicId(apic, 1, 5);
    p.subleaves[{4, 0}] = {0x0003C163, 0x01C0003F, 0x3FFF, 0};
    p.leaves[0].eax = 0xB;
    fakes.push_back(p);
  }
  const std::vector<LogicalProcessor> machine = MachineOf(fakes);
  EXPECT_EQ(CacheSharedBy(machine.data(), machine.size(), 0, 0), 4);
  EXPECT_EQ(CacheSharedBy(machine.data(), machine.size(), 4, 0), 2);
  EXPECT_EQ(CacheSharedBy(machine.data(), machine.size(), 0, 1), 0) << "no second cache";
}

// On this machine: a thread whose own affinity is narrower than what the
// process may use reads every processor all the same, and has that
// affinity given back exactly.
TEST(Machine, TheHardwareGivesTheThreadItsAffinityBack) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  const long configured = sysconf(_SC_NPROCESSORS_CONF);
  std::vector<LogicalProcessor> machine(static_cast<size_t>(configured > 0 ? configured : 1) + 4);
  size_t count = 0;
  ASSERT_EQ(FillMachine(machine.data(), 0, &count), MachineResult::kTooSmall);
  EXPECT_EQ(count, static_cast<size_t>(configured));

  cpu_set_t narrow;
  CPU_ZERO(&narrow);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &narrow);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
  ASSERT_EQ(FillMachine(machine.data(), machine.size(), &count), MachineResult::kRead);
  cpu_set_t after;
  ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
  EXPECT_TRUE(CPU_EQUAL(&after, &narrow)) << "the thread's affinity was not given back";
  sched_setaffinity(0, sizeof before, &before);

  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(machine[i].cpu, i);
    if (CPU_ISSET(static_cast<int>(i), &before)) {
      EXPECT_EQ(machine[i].readable, 1u) << i;
    }
  }
  const MachineTopology topology = GetMachineTopology(machine.data(), count);
  EXPECT_EQ(topology.logical + topology.unreadable, count);
  EXPECT_GE(topology.cores, 1u);
}

// On this machine: each processor's record is the snapshot that a thread
// pinned to it takes itself.
TEST(Machine, EachHardwareRecordIsTheSnapshotTakenOnItsProcessor) {
  size_t count = 0;
  FillMachine(nullptr, 0, &count);
  std::vector<LogicalProcessor> machine(count);
  ASSERT_EQ(FillMachine(machine.data(), count, &count), MachineResult::kRead);
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  for (const LogicalProcessor& p : machine) {
    if (p.readable == 0) continue;
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(p.cpu, &only);
    ASSERT_EQ(sched_setaffinity(0, sizeof only, &only), 0);
    Snapshot pinned;
    FillSnapshot(&pinned);
    EXPECT_EQ(std::memcmp(&pinned, &p.snapshot, sizeof pinned), 0) << "processor " << p.cpu;
  }
  sched_setaffinity(0, sizeof before, &before);
}

// A processor the process may not run on is listed, not counted, and
// takes no number.
TEST(Machine, AProcessorThatMayNotBeUsedIsListedNotCounted) {
  std::vector<FakeProcessor> fakes;
  for (uint32_t apic : {0u, 1u, 2u}) fakes.push_back(WithApicId(apic, 0, 4));
  std::vector<LogicalProcessor> machine = MachineOf(fakes);
  machine[1] = LogicalProcessor{};
  machine[1].cpu = 1;
  cpuidlib::LogicalProcessor* processors = machine.data();
  const MachineTopology topology = GetMachineTopology(processors, machine.size());
  EXPECT_EQ(topology.logical, 2u);
  EXPECT_EQ(topology.unreadable, 1u);
  EXPECT_EQ(topology.cores, 2u);
  EXPECT_EQ(CacheSharedBy(processors, machine.size(), 1, 0), 0);
}

}  // namespace
}  // namespace cpuidlib
