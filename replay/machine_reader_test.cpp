// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <cpuid_library/dump_reader.h>
#include <cpuid_library/recorded_machine.h>
#include <cpuid_library/snapshot.h>

#include "temp_folder.h"

namespace cpuidlib {
namespace {

RecordedMachine Read(const std::string& text) {
  RecordedMachine machine;
  MachineDumpReader reader(&machine);
  reader.Feed(text.data(), text.size());
  reader.Finish();
  return machine;
}

// Each processor's EBX of leaf 1, which these fixtures set to its number.
std::vector<uint32_t> Numbers(const RecordedMachine& machine) {
  std::vector<uint32_t> numbers;
  for (size_t i = 0; i < machine.ProcessorCount(); ++i) {
    numbers.push_back(machine.Processor(i).Cpuid(1, 0).ebx);
  }
  return numbers;
}

TEST(MachineDumpReader, EachKindOfBlockStartsAProcessor) {
  const struct {
    const char* name;
    std::string dump;
    std::vector<uint32_t> numbers;
  } cases[] = {
      {"AIDA64's blocks, an MSR block between them",
       "------[ CPUID Registers / Logical CPU #0 ]------\n"
       "allcpu: Package 0 / Core 0 / Thread 0: Valid\n"
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
       "CPUID 00000001: 000906A4-00000000-00000000-00000000\n"
       "------[ MSR Registers / Logical CPU #0 ]------\n"
       "CPUID 00000001: 000906A4-00000009-00000000-00000000\n"
       "------[ CPUID Registers / Logical CPU #1 ]------\n"
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
       "CPUID 00000001: 000906A4-00000001-00000000-00000000\n",
       {0, 1}},
      {"libcpuid's blocks, one of them empty",
       "version=0.7.0\n\n"
       "_________________ Logical CPU #0 _________________\n"
       "basic_cpuid[0]=00000001 756e6547 6c65746e 49656e69\n"
       "basic_cpuid[1]=000906a4 00000000 00000000 00000000\n\n"
       "_________________ Logical CPU #1 _________________\n\n"
       "_________________ Logical CPU #2 _________________\n"
       "basic_cpuid[0]=00000001 756e6547 6c65746e 49656e69\n"
       "basic_cpuid[1]=000906a4 00000002 00000000 00000000\n",
       {0, 0, 2}},
      {"older reports' blocks",
       "------[ Logical CPU #0 ]------\n"
       "CPUID 00000001: 00000000-00000000-00000000-00000000\n"
       "------[ Logical CPU #1 ]------\n"
       "CPUID 00000001: 00000000-00000001-00000000-00000000\n"
       "------[ Logical CPU #2 ]------\n"
       "CPUID 00000001: 00000000-00000002-00000000-00000000\n",
       {0, 1, 2}},
      {"cpuid -r's sections",
       "CPU 0:\n   0x00000001 0x00: eax=0x0 ebx=0x0 ecx=0x0 edx=0x0\n"
       "CPU 1:\n   0x00000001 0x00: eax=0x0 ebx=0x1 ecx=0x0 edx=0x0\n",
       {0, 1}},
      {"cpuid -r -1's outputs for one leaf each, joined",
       "CPU:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n"
       "CPU:\n   0x00000001 0x00: eax=0x0 ebx=0x7 ecx=0x0 edx=0x0\n",
       {7}},
      {"\"CPU :\" without a number starts nothing",
       "CPU 0:\n   0x00000001 0x00: eax=0x0 ebx=0x3 ecx=0x0 edx=0x0\n"
       "CPU :\n   0x00000001 0x00: eax=0x0 ebx=0x4 ecx=0x0 edx=0x0\n",
       {3}},
      {"leaves repeated without blocks",
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
       "CPUID 00000001: 00000000-00000000-00000000-00000000\n"
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
       "CPUID 00000001: 00000000-00000001-00000000-00000000\n",
       {0, 1}},
      {"an empty section is a processor, one that could not be read",
       "CPU 0:\n   0x00000001 0x00: eax=0x0 ebx=0x4 ecx=0x0 edx=0x0\n"
       "CPU 1:\n"
       "CPU 2:\n   0x00000001 0x00: eax=0x0 ebx=0x6 ecx=0x0 edx=0x0\n",
       {4, 0, 6}},
      {"leaf 0's sub-leaf 1 is no new processor",
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69 [SL 00]\n"
       "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69 [SL 01]\n"
       "CPUID 00000001: 00000000-00000003-00000000-00000000\n",
       {3}},
      {"without any processor's block, lines are read wherever they stand",
       "------[ CPU Info ]------\n"
       "CPUID 00000001: 00000000-00000002-00000000-00000000\n",
       {2}},
      {"a report's other blocks are no processor's",
       "------[ CPU Info ]------\nCPU Type : QuadCore\n"
       "------[ Logical CPU #0 ]------\n"
       "CPUID 00000001: 00000000-00000005-00000000-00000000\n"
       "------[ All CPUs ]------\n"
       "CPUID 00000001: 00000000-00000006-00000000-00000000\n",
       {5}},
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers(Read(c.dump)), c.numbers) << c.name;
}

// Lines that do not name their sub-leaf: one a cache for 4 and 0x8000001D,
// the level in ECX[7:0] for 0xB and 0x1F, the first line for any other leaf
// (the Ivy Bridge report's 0xD holds sub-leaves 0 and 2).
TEST(MachineDumpReader, RepeatedLinesAreSubleavesOnlyWhereTheLeafSaysSo) {
  const RecordedMachine machine = Read(
      "------[ Logical CPU #0 ]------\n"
      "CPUID 00000004: 1C004121-01C0003F-0000003F-00000000\n"
      "CPUID 00000004: 1C004122-01C0003F-0000003F-00000000\n"
      "CPUID 00000004: 1C004143-01C0003F-000001FF-00000000\n"
      "CPUID 0000000B: 00000001-00000002-00000100-00000000\n"
      "CPUID 0000000B: 00000004-00000008-00000201-00000000\n"
      "CPUID 0000000D: 00000007-00000340-00000340-00000000\n"
      "CPUID 0000000D: 00000100-00000240-00000000-00000000\n"
      "CPUID 8000001D: 00004121-00000000-00000000-00000000\n"
      "CPUID 8000001D: 00004122-00000000-00000000-00000000\n"
      "CPUID 00000004: 00000000-00000000-00000009-00000000 [SL 07]\n"
      "------[ Logical CPU #1 ]------\n"
      "CPUID 00000004: 1C004121-01C0003F-0000003F-00000001\n");
  ASSERT_EQ(machine.ProcessorCount(), 2u);
  const RecordedProcessor& first = machine.Processor(0);
  EXPECT_EQ(first.Cpuid(4, 0).eax, 0x1C004121u);
  EXPECT_EQ(first.Cpuid(4, 1).eax, 0x1C004122u);
  EXPECT_EQ(first.Cpuid(4, 2).eax, 0x1C004143u);
  EXPECT_EQ(first.Cpuid(4, 7).ecx, 9u);
  EXPECT_EQ(first.Cpuid(0xB, 0).eax, 1u);
  EXPECT_EQ(first.Cpuid(0xB, 1).eax, 4u);
  EXPECT_EQ(first.Cpuid(0xD, 0).eax, 7u);
  EXPECT_FALSE(first.Recorded(0xD, 1));
  EXPECT_EQ(first.Cpuid(0x8000001D, 1).eax, 0x4122u);
  EXPECT_EQ(machine.Processor(1).Cpuid(4, 0).edx, 1u) << "each processor counts anew";
  EXPECT_FALSE(machine.Processor(1).Recorded(4, 1));
}

// The first XCR0 line wins.
TEST(MachineDumpReader, AnXcr0LineCountsForEveryProcessor) {
  const RecordedMachine machine = Read(
      "CPU 0:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n"
      "CPU 1:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n"
      "xcr0=0x7\n"
      "xcr0=0x2e7\n");
  ASSERT_EQ(machine.ProcessorCount(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    uint64_t xcr0 = 0;
    RecordedProcessor processor = machine.Processor(i);
    EXPECT_TRUE(processor.ReadXcr0(&xcr0));
    EXPECT_EQ(xcr0, 7u);
  }
}

// An MSR block's lines look like leaves; they are none, not even for a
// leaf the processor lacks.
TEST(MachineDumpReader, ABlockThatIsNoProcessorsHoldsNoLeaves) {
  const RecordedMachine machine = Read(
      "------[ CPUID Registers / Logical CPU #0 ]------\n"
      "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
      "------[ MSR Registers / Logical CPU #0 ]------\n"
      "CPUID 00000002: 00000009-00000009-00000009-00000009\n");
  ASSERT_EQ(machine.ProcessorCount(), 1u);
  EXPECT_FALSE(machine.Processor(0).Recorded(2, 0));
}

// Equal machines: the same processors, each with the same leaves.
TEST(RecordedMachine, MachinesThatDifferInOneLeafAreUnequal) {
  const std::string dump =
      "CPU 0:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n"
      "CPU 1:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n";
  const RecordedMachine machine = Read(dump);
  EXPECT_TRUE(machine == Read(dump));
  RecordedMachine otherLeaf = Read(dump);
  const RecordedMachine otherRegister = Read(
      "CPU 0:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n"
      "CPU 1:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x1\n");
  otherLeaf.Processor(1).Record(1, 0, CpuidRegisters{0, 0, 0, 0});
  EXPECT_FALSE(machine == otherRegister);
  EXPECT_FALSE(machine == otherLeaf);
  EXPECT_FALSE(machine == Read("CPU 0:\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n"));
}

class MachineLimitTest : public TempFolderTest {};

TEST_F(MachineLimitTest, TooManyProcessorsIsAnErrorAndTheLimitIsNot) {
  const auto dumpOf = [](size_t processors) {
    std::string dump;
    for (size_t i = 0; i < processors; ++i) {
      dump +=
          "CPU " + std::to_string(i) + ":\n   0x00000000 0x00: eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n";
    }
    return dump;
  };
  RecordedMachine machine;
  std::string reason;
  ASSERT_TRUE(
      LoadDump(Write("limit.txt", dumpOf(RecordedMachine::kMaxProcessors)), &machine, &reason))
      << reason;
  EXPECT_EQ(machine.ProcessorCount(), RecordedMachine::kMaxProcessors);
  RecordedMachine beyond;
  EXPECT_FALSE(
      LoadDump(Write("beyond.txt", dumpOf(RecordedMachine::kMaxProcessors + 1)), &beyond, &reason));
  EXPECT_EQ(reason, "more than 1024 logical processors, more than are kept");
  // The leaf limit is each processor's: two processors of 4,000 leaves.
  std::string large;
  for (int cpu = 0; cpu < 2; ++cpu) {
    large += "CPU " + std::to_string(cpu) + ":\n";
    for (int subleaf = 0; subleaf < 4000; ++subleaf) {
      large += "   0x00000004 0x" + std::to_string(subleaf) + ": eax=0x1 ebx=0x0 ecx=0x0 edx=0x0\n";
    }
  }
  RecordedMachine two;
  ASSERT_TRUE(LoadDump(Write("large.txt", large), &two, &reason)) << reason;
  EXPECT_EQ(two.ProcessorCount(), 2u);
}

// The real reports: as many processors as they have blocks of CPUID
// registers (or, without blocks, repeats of leaf 0).
TEST(MachineDumpReader, RealDumpsHoldTheirProcessors) {
  const struct {
    const char* file;
    size_t processors;
  } cases[] = {
      {"AuthenticAMD0020FB1_K8_Manchester_CPUID.txt", 2},
      {"AuthenticAMD0500F20_K14_Bobcat_CPUID.txt", 2},
      {"AuthenticAMD0810F10_K17_Zen_CPUID.txt", 8},
      {"AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt", 24},
      {"CentaurHauls00607B1_KX7000_05_CPUID.txt", 8},
      {"GenuineIntel0000F34_P4_Prescott_CPUID.txt", 2},
      {"GenuineIntel00306A9_IvyBridge_CPUID.txt", 8},
      {"GenuineIntel00806F8_SapphireRapids_05_CPUID.txt", 40},
      {"GenuineIntel00906A4_AlderLakeP_01_CPUID.txt", 6},
      {"GenuineIotel00306C3_Haswell_CPUID5.txt", 8},
      {"HygonGenuine0900F02_Hygon_CPUID.txt", 16},
      {"GenuineIntel0000673_P3_Katmai_CPUID.txt", 1},
      {"host-epyc-kvm.cpuid-r.txt", 1},
      {"libcpuid-mobile-pentium-4-m.raw.txt", 1},
  };
  for (const auto& c : cases) {
    RecordedMachine machine;
    std::string reason;
    ASSERT_TRUE(LoadDump(std::string(CPUID_DUMP_DIR) + "/" + c.file, &machine, &reason))
        << c.file << ": " << reason;
    EXPECT_EQ(machine.ProcessorCount(), c.processors) << c.file;
  }
}

// Every dump in testdata: the single-processor reader gives the machine
// reader's first processor that was read, leaf for leaf, and so the same
// snapshot, caches and topology included. (The Ivy Bridge report repeats
// leaf 4 without naming sub-leaves: four caches, not two.)
TEST(MachineDumpReader, TheSingleProcessorReaderReadsTheFirstProcessorAlike) {
  size_t dumps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CPUID_DUMP_DIR)) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    ++dumps;
    RecordedMachine machine;
    RecordedProcessor single;
    std::string reason;
    ASSERT_TRUE(LoadDump(path, &machine, &reason)) << path << ": " << reason;
    ASSERT_TRUE(LoadDump(path, &single, &reason)) << path << ": " << reason;
    size_t firstRead = 0;
    while (machine.Processor(firstRead).LeafCount() == 0) ++firstRead;
    RecordedProcessor& first = machine.Processor(firstRead);
    EXPECT_TRUE(single == first) << path;
    Snapshot fromMachine{}, fromSingle{};
    FillSnapshot(first, &fromMachine);
    FillSnapshot(single, &fromSingle);
    EXPECT_EQ(0, std::memcmp(&fromMachine, &fromSingle, sizeof(Snapshot))) << path;
  }
  EXPECT_GT(dumps, 0u);
  RecordedProcessor ivyBridge;
  std::string reason;
  ASSERT_TRUE(LoadDump(std::string(CPUID_DUMP_DIR) + "/GenuineIntel00306A9_IvyBridge_CPUID.txt",
                       &ivyBridge, &reason));
  Snapshot snapshot{};
  FillSnapshot(ivyBridge, &snapshot);
  EXPECT_EQ(CacheCount(snapshot), 4) << "L1d, L1i, L2 and L3, one leaf-4 line each";
}

}  // namespace
}  // namespace cpuidlib
