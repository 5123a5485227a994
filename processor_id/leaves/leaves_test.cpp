// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cpuid_library/leaves.h>
#include <cpuid_library/machine.h>
#include <cpuid_library/snapshot.h>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

constexpr uint32_t kHypervisorBit = 1u << 31;

FakeProcessor Intel(uint32_t highestBasic, uint32_t signature, uint32_t highestExtended) {
  FakeProcessor processor;
  processor.leaves[0] = {highestBasic, Word("Genu"), Word("ntel"), Word("ineI")};
  processor.leaves[1] = {signature, 0, 0, 0};
  processor.leaves[0x80000000] = {highestExtended, 0, 0, 0};
  return processor;
}

FakeProcessor Amd(uint32_t highestExtended) {
  FakeProcessor processor;
  processor.leaves[0] = {0x10, Word("Auth"), Word("cAMD"), Word("enti")};
  processor.leaves[1] = {0x00A00F11, 0, 0, 0};
  processor.leaves[0x80000000] = {highestExtended, 0, 0, 0};
  return processor;
}

void SetHypervisor(FakeProcessor* processor, uint32_t highest, const char* signature) {
  processor->leaves[1].ecx |= kHypervisorBit;
  processor->leaves[0x40000000] = {highest, Word(signature), Word(signature + 4),
                                   Word(signature + 8)};
}

Snapshot Fill(FakeProcessor& processor) {
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  return snapshot;
}

// 0x80000008 EAX: physical [7:0], linear [15:8], guest physical [23:16];
// without it Linux's get_cpu_address_sizes assumes 36 physical bits where
// PAE (leaf 1 EDX bit 6) or PSE-36 (bit 17) is there, else 32, and 32
// linear bits.
TEST(AddressSizes, FromTheLeafOrAsLinuxAssumes) {
  const struct {
    const char* name;
    uint32_t highestExtended, leaf80000008, leaf1Edx;
    AddressSizes expected;
  } cases[] = {
      {"Sapphire Rapids' 52 and 57 bits", 0x80000008, 0x00003934, 0, {52, 57, 0, 1}},
      {"a guest's own physical bits", 0x80000008, 0x00283030, 0, {48, 48, 40, 1}},
      {"no leaf, PAE", 0x80000004, 0, 1u << 6, {36, 32, 0, 0}},
      {"no leaf, PSE-36", 0x80000004, 0, 1u << 17, {36, 32, 0, 0}},
      {"no leaf, neither", 0x80000004, 0, 0, {32, 32, 0, 0}},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(1, 0x6F6, c.highestExtended);
    processor.leaves[1].edx = c.leaf1Edx;
    processor.leaves[0x80000008] = {c.leaf80000008, 0, 0, 0};
    const Snapshot snapshot = Fill(processor);
    AddressSizes sizes{};
    ASSERT_TRUE(GetAddressSizes(snapshot, &sizes)) << c.name;
    EXPECT_EQ(sizes.physical, c.expected.physical) << c.name;
    EXPECT_EQ(sizes.linear, c.expected.linear) << c.name;
    EXPECT_EQ(sizes.guest_physical, c.expected.guest_physical) << c.name;
    EXPECT_EQ(sizes.from_leaf, c.expected.from_leaf) << c.name;
  }
}

// The SDM: TSC frequency = crystal * leaf 0x15 EBX / EAX; its table of
// nominal crystals gives 24 MHz for Skylake and Kaby Lake, 25 MHz for
// 06_55H and Denverton (06_5FH), 19.2 MHz for Goldmont (06_5CH). Linux's
// native_calibrate_tsc takes the crystal from leaf 0x16's base frequency
// times EAX / EBX where neither gives it.
TEST(Frequencies, TscFromLeaf15AndItsCrystal) {
  const struct {
    const char* name;
    uint32_t signature;
    CpuidRegisters leaf15, leaf16;
    uint64_t tscHz;
    uint32_t crystalHz, source;
  } cases[] = {
      {"Sapphire Rapids: crystal in ECX",
       0x806F8,
       {2, 216, 24000000, 0},
       {2600, 4800, 100, 0},
       2592000000,
       24000000,
       CPUIDLIB_TSC_FROM_LEAF_15},
      {"Skylake desktop: the table's 24 MHz",
       0x506E3,
       {2, 284, 0, 0},
       {3400, 4000, 100, 0},
       3408000000,
       24000000,
       CPUIDLIB_TSC_FROM_CRYSTAL_TABLE},
      {"Skylake-SP: 25 MHz",
       0x50654,
       {2, 168, 0, 0},
       {0, 0, 0, 0},
       2100000000,
       25000000,
       CPUIDLIB_TSC_FROM_CRYSTAL_TABLE},
      {"Goldmont: 19.2 MHz",
       0x506C9,
       {1, 104, 0, 0},
       {0, 0, 0, 0},
       1996800000,
       19200000,
       CPUIDLIB_TSC_FROM_CRYSTAL_TABLE},
      {"Denverton: 25 MHz",
       0x506F1,
       {1, 88, 0, 0},
       {0, 0, 0, 0},
       2200000000,
       25000000,
       CPUIDLIB_TSC_FROM_CRYSTAL_TABLE},
      {"no crystal anywhere but leaf 0x16",
       0x806C1,
       {2, 200, 0, 0},
       {2000, 4000, 100, 0},
       2000000000,
       20000000,
       CPUIDLIB_TSC_FROM_LEAF_16},
      {"a ratio of 0 gives no TSC",
       0x806C1,
       {0, 200, 24000000, 0},
       {2000, 4000, 100, 0},
       0,
       0,
       CPUIDLIB_TSC_UNKNOWN},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(0x16, c.signature, 0x80000007);
    processor.leaves[0x15] = c.leaf15;
    processor.leaves[0x16] = c.leaf16;
    processor.leaves[0x80000007] = {0, 0, 0, 1u << 8};
    const Snapshot snapshot = Fill(processor);
    Frequencies f{};
    ASSERT_TRUE(GetFrequencies(snapshot, &f)) << c.name;
    EXPECT_EQ(f.tsc_hz, c.tscHz) << c.name;
    EXPECT_EQ(f.crystal_hz, c.crystalHz) << c.name;
    EXPECT_EQ(f.source, c.source) << c.name;
    EXPECT_EQ(f.base_mhz, c.leaf16.eax) << c.name;
    EXPECT_EQ(f.max_mhz, c.leaf16.ebx) << c.name;
    EXPECT_EQ(f.bus_mhz, c.leaf16.ecx) << c.name;
    EXPECT_EQ(f.tsc_invariant, 1) << c.name;
  }
}

// VMware's timing leaf: EAX the TSC's, EBX the bus's frequency in kHz, at
// the base + 0x10 of the hypervisors that define it, where their range
// covers it; preferred to leaf 0x15. Xen's 0x40000010 is something else.
TEST(Frequencies, HypervisorTimingLeafWhereItIsDefined) {
  const struct {
    const char* name;
    const char* signature;
    uint32_t highest;
    uint64_t tscHz;
    uint32_t busMhz, source;
  } cases[] = {
      {"VMware", "VMwareVMware", 0x40000010, 2893202000, 66, CPUIDLIB_TSC_FROM_HYPERVISOR},
      {"KVM under QEMU", "KVMKVMKVM\0\0\0", 0x40000010, 2893202000, 66,
       CPUIDLIB_TSC_FROM_HYPERVISOR},
      {"VMware, range short of it", "VMwareVMware", 0x4000000F, 2592000000, 100,
       CPUIDLIB_TSC_FROM_LEAF_15},
      {"Xen", "XenVMMXenVMM", 0x40000010, 2592000000, 100, CPUIDLIB_TSC_FROM_LEAF_15},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(0x16, 0x806F8, 0x80000008);
    processor.leaves[0x15] = {2, 216, 24000000, 0};
    processor.leaves[0x16] = {2600, 4800, 100, 0};
    SetHypervisor(&processor, c.highest, c.signature);
    processor.leaves[0x40000010] = {2893202, 65999, 0, 0};
    const Snapshot snapshot = Fill(processor);
    Frequencies f{};
    ASSERT_TRUE(GetFrequencies(snapshot, &f)) << c.name;
    EXPECT_EQ(f.tsc_hz, c.tscHz) << c.name;
    EXPECT_EQ(f.bus_mhz, c.busMhz) << c.name;
    EXPECT_EQ(f.source, c.source) << c.name;
    EXPECT_EQ(f.tsc_invariant, 0) << c.name;
  }
}

// Values no processor gives, as a hostile dump may: the hypervisor's bus of
// 0xFFFFFFFF kHz is 4,294,967 MHz rounded, not 0 after a wrap; and leaf
// 0x16's 65,535 MHz times EAX 0xFFFFFFFF over EBX 0xFFFFFFFE is a crystal of
// 65.5 GHz, past the 32 bits of crystal_hz: none, and no TSC from it.
TEST(Frequencies, HostileValuesNeitherWrapNorPass) {
  FakeProcessor vmware = Intel(0x16, 0x806F8, 0x80000008);
  vmware.leaves[0x16] = {2600, 4800, 100, 0};
  SetHypervisor(&vmware, 0x40000010, "VMwareVMware");
  vmware.leaves[0x40000010] = {2893202, 0xFFFFFFFF, 0, 0};
  Frequencies f{};
  ASSERT_TRUE(GetFrequencies(Fill(vmware), &f));
  EXPECT_EQ(f.bus_mhz, 4294967u);

  FakeProcessor wide = Intel(0x16, 0x806C1, 0x80000008);
  wide.leaves[0x15] = {0xFFFFFFFF, 0xFFFFFFFE, 0, 0};
  wide.leaves[0x16] = {65535, 65535, 100, 0};
  ASSERT_TRUE(GetFrequencies(Fill(wide), &f));
  EXPECT_EQ(f.crystal_hz, 0u);
  EXPECT_EQ(f.tsc_hz, 0u);
  EXPECT_EQ(f.source, static_cast<uint32_t>(CPUIDLIB_TSC_UNKNOWN));
}

// AMD defines neither leaf 0x15 nor 0x16: only the invariance, never a
// frequency read from them; without 0x80000007 nothing at all.
TEST(Frequencies, NoneWhereNoLeafGivesOne) {
  FakeProcessor amd = Amd(0x80000008);
  amd.leaves[0] = {0x16, Word("Auth"), Word("cAMD"), Word("enti")};
  amd.leaves[0x15] = {2, 216, 24000000, 0};
  amd.leaves[0x16] = {2600, 4800, 100, 0};
  amd.leaves[0x80000007] = {0, 0, 0, 1u << 8};
  Frequencies f{};
  ASSERT_TRUE(GetFrequencies(Fill(amd), &f));
  EXPECT_EQ(f.tsc_hz, 0u);
  EXPECT_EQ(f.base_mhz, 0u);
  EXPECT_EQ(f.crystal_hz, 0u);
  EXPECT_EQ(f.tsc_invariant, 1);

  FakeProcessor old = Intel(2, 0x673, 0x80000004);
  EXPECT_FALSE(GetFrequencies(Fill(old), &f));
}

struct ExpectedTlb {
  uint32_t level, type, pageSizes, ways, entries;
};

void ExpectTlbs(const Snapshot& snapshot, const std::vector<ExpectedTlb>& expected,
                const std::string& name) {
  ASSERT_EQ(TlbCount(snapshot), static_cast<int>(expected.size())) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    Tlb tlb{};
    ASSERT_TRUE(GetTlb(snapshot, static_cast<int>(i), &tlb)) << name;
    EXPECT_EQ(tlb.level, expected[i].level) << name << " TLB " << i;
    EXPECT_EQ(tlb.type, expected[i].type) << name << " TLB " << i;
    EXPECT_EQ(tlb.page_sizes, expected[i].pageSizes) << name << " TLB " << i;
    EXPECT_EQ(tlb.ways, expected[i].ways) << name << " TLB " << i;
    EXPECT_EQ(tlb.entries, expected[i].entries) << name << " TLB " << i;
  }
}

constexpr uint32_t kData = CPUIDLIB_TLB_DATA, kCode = CPUIDLIB_TLB_INSTRUCTION,
                   kUnified = CPUIDLIB_TLB_UNIFIED, kLoad = CPUIDLIB_TLB_LOAD,
                   kStore = CPUIDLIB_TLB_STORE;
constexpr uint32_t k4K = CPUIDLIB_PAGE_4K, k2M = CPUIDLIB_PAGE_2M, k4M = CPUIDLIB_PAGE_4M,
                   k1G = CPUIDLIB_PAGE_1G;

// Leaf 0x18 as the SDM lays it out: EDX[4:0] type (0 invalid), [7:5]
// level, bit 8 fully associative; EBX[3:0] page sizes, [31:16] ways; ECX
// sets. Sapphire Rapids' sub-leaves 1 and 2, a load-only and a store-only
// TLB, and an invalid sub-leaf between valid ones.
TEST(Tlbs, Leaf18EachValidSubleaf) {
  FakeProcessor processor = Intel(0x18, 0x806F8, 0x80000008);
  processor.subleaves[{0x18, 0}] = {5, 0, 0, 0x4020};
  processor.subleaves[{0x18, 1}] = {0, 0x00080001, 32, 0x8042};
  processor.subleaves[{0x18, 2}] = {0, 0x00080006, 4, 0x8042};
  processor.subleaves[{0x18, 3}] = {0, 0x00040001, 16, 0};
  processor.subleaves[{0x18, 4}] = {0, 0x00100001, 1, 0x0124};
  processor.subleaves[{0x18, 5}] = {0, 0x00080008, 1, 0x0125};
  ExpectTlbs(Fill(processor),
             {{1, kLoad, k4K, 0, 16},
              {1, kStore, k1G, 0, 8},
              {2, kCode, k4K, 8, 256},
              {2, kCode, k2M | k4M, 8, 32}},
             "leaf 0x18");
}

// Leaf 2's TLB descriptors, each as Intel's table words it (TLB0, TLB1 and
// the unqualified ones at level 1, the shared 2nd-level TLB at 2; sizes
// the text gives no ways for have none).
TEST(Tlbs, LeafTwoDescriptorsAsIntelsTableHasThem) {
  const struct {
    uint32_t descriptor;
    const char* intels;
    std::vector<ExpectedTlb> tlbs;
  } cases[] = {
      {0x01,
       "Instruction TLB: 4 KByte pages, 4-way set associative, 32 entries",
       {{1, kCode, k4K, 4, 32}}},
      {0x02,
       "Instruction TLB: 4 MByte pages, fully associative, 2 entries",
       {{1, kCode, k4M, 0, 2}}},
      {0x05,
       "Data TLB1: 4 MByte pages, 4-way set associative, 32 entries",
       {{1, kData, k4M, 4, 32}}},
      {0x50,
       "Instruction TLB: 4 KByte and 2-MByte or 4-MByte pages, 64 entries",
       {{1, kCode, k4K | k2M | k4M, CPUIDLIB_TLB_WAYS_NOT_SAID, 64}}},
      {0x5A,
       "Data TLB0: 2 MByte or 4 MByte pages, 4-way set associative, 32 entries",
       {{1, kData, k2M | k4M, 4, 32}}},
      {0x63,
       "Data TLB: 2 MByte or 4 MByte pages, 4-way set associative, 32 entries and a separate "
       "array with 1 GByte pages, 4-way set associative, 4 entries",
       {{1, kData, k2M | k4M, 4, 32}, {1, kData, k1G, 4, 4}}},
      {0x6D, "DTLB: 1 GByte pages, fully associative, 16 entries", {{1, kData, k1G, 0, 16}}},
      {0xB1,
       "Instruction TLB: 2M pages, 4-way, 8 entries or 4M pages, 4-way, 4 entries",
       {{1, kCode, k2M | k4M, 4, 8}}},
      {0xC3,
       "Shared 2nd-Level TLB: 4 KByte /2 MByte pages, 6-way associative, 1536 entries. Also "
       "1GBbyte pages, 4-way, 16 entries.",
       {{2, kUnified, k4K | k2M, 6, 1536}, {2, kUnified, k1G, 4, 16}}},
      {0xCA,
       "Shared 2nd-Level TLB: 4 KByte pages, 4-way associative, 512 entries",
       {{2, kUnified, k4K, 4, 512}}},
      {0x03,
       "Data TLB: 4 KByte pages, 4-way set associative, 64 entries",
       {{1, kData, k4K, 4, 64}}},
      {0x04, "Data TLB: 4 MByte pages, 4-way set associative, 8 entries", {{1, kData, k4M, 4, 8}}},
      {0x0B,
       "Instruction TLB: 4 MByte pages, 4-way set associative, 4 entries",
       {{1, kCode, k4M, 4, 4}}},
      {0x4F,
       "Instruction TLB: 4 KByte pages, 32 entries",
       {{1, kCode, k4K, CPUIDLIB_TLB_WAYS_NOT_SAID, 32}}},
      {0x51,
       "Instruction TLB: 4 KByte and 2-MByte or 4-MByte pages, 128 entries",
       {{1, kCode, k4K | k2M | k4M, CPUIDLIB_TLB_WAYS_NOT_SAID, 128}}},
      {0x52,
       "Instruction TLB: 4 KByte and 2-MByte or 4-MByte pages, 256 entries",
       {{1, kCode, k4K | k2M | k4M, CPUIDLIB_TLB_WAYS_NOT_SAID, 256}}},
      {0x55,
       "Instruction TLB: 2-MByte or 4-MByte pages, fully associative, 7 entries",
       {{1, kCode, k2M | k4M, 0, 7}}},
      {0x56,
       "Data TLB0: 4 MByte pages, 4-way set associative, 16 entries",
       {{1, kData, k4M, 4, 16}}},
      {0x57, "Data TLB0: 4 KByte pages, 4-way associative, 16 entries", {{1, kData, k4K, 4, 16}}},
      {0x59, "Data TLB0: 4 KByte pages, fully associative, 16 entries", {{1, kData, k4K, 0, 16}}},
      {0x5B,
       "Data TLB: 4 KByte and 4 MByte pages, 64 entries",
       {{1, kData, k4K | k4M, CPUIDLIB_TLB_WAYS_NOT_SAID, 64}}},
      {0x5C,
       "Data TLB: 4 KByte and 4 MByte pages,128 entries",
       {{1, kData, k4K | k4M, CPUIDLIB_TLB_WAYS_NOT_SAID, 128}}},
      {0x5D,
       "Data TLB: 4 KByte and 4 MByte pages,256 entries",
       {{1, kData, k4K | k4M, CPUIDLIB_TLB_WAYS_NOT_SAID, 256}}},
      {0x61,
       "Instruction TLB: 4 KByte pages, fully associative, 48 entries",
       {{1, kCode, k4K, 0, 48}}},
      {0x64,
       "Data TLB: 4 KByte pages, 4-way set associative, 512 entries",
       {{1, kData, k4K, 4, 512}}},
      {0x6A, "uTLB: 4 KByte pages, 8-way set associative, 64 entries", {{1, kData, k4K, 8, 64}}},
      {0x6B, "DTLB: 4 KByte pages, 8-way set associative, 256 entries", {{1, kData, k4K, 8, 256}}},
      {0x6C,
       "DTLB: 2M/4M pages, 8-way set associative, 128 entries",
       {{1, kData, k2M | k4M, 8, 128}}},
      {0x76,
       "Instruction TLB: 2M/4M pages, fully associative, 8 entries",
       {{1, kCode, k2M | k4M, 0, 8}}},
      {0xA0, "DTLB: 4k pages, fully associative, 32 entries", {{1, kData, k4K, 0, 32}}},
      {0xB0,
       "Instruction TLB: 4 KByte pages, 4-way set associative, 128 entries",
       {{1, kCode, k4K, 4, 128}}},
      {0xB2,
       "Instruction TLB: 4KByte pages, 4-way set associative, 64 entries",
       {{1, kCode, k4K, 4, 64}}},
      {0xB3,
       "Data TLB: 4 KByte pages, 4-way set associative, 128 entries",
       {{1, kData, k4K, 4, 128}}},
      {0xB4, "Data TLB1: 4 KByte pages, 4-way associative, 256 entries", {{1, kData, k4K, 4, 256}}},
      {0xB5,
       "Instruction TLB: 4KByte pages, 8-way set associative, 64 entries",
       {{1, kCode, k4K, 8, 64}}},
      {0xB6,
       "Instruction TLB: 4KByte pages, 8-way set associative, 128 entries",
       {{1, kCode, k4K, 8, 128}}},
      {0xBA, "Data TLB1: 4 KByte pages, 4-way associative, 64 entries", {{1, kData, k4K, 4, 64}}},
      {0xC0,
       "Data TLB: 4 KByte and 4 MByte pages, 4-way associative, 8 entries",
       {{1, kData, k4K | k4M, 4, 8}}},
      {0xC1,
       "Shared 2nd-Level TLB: 4 KByte/2MByte pages, 8-way associative, 1024 entries",
       {{2, kUnified, k4K | k2M, 8, 1024}}},
      {0xC2,
       "DTLB: 4 KByte/2 MByte pages, 4-way associative, 16 entries",
       {{1, kData, k4K | k2M, 4, 16}}},
      {0xC4,
       "DTLB: 2M/4M Byte pages, 4-way associative, 32 entries",
       {{1, kData, k2M | k4M, 4, 32}}},
      {0xFE, "CPUID leaf 2 does not report TLB descriptor information; use CPUID leaf 18H", {}},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(2, 0x6F6, 0x80000008);
    processor.leaves[2] = {0x01 | c.descriptor << 8, 0, 0, 0};
    ExpectTlbs(Fill(processor), c.tlbs, c.intels);
  }
}

// AMD's 0x80000005 (L1: ways [31:24] and [15:8], 0xFF fully associative,
// above entries), 0x80000006 and 0x80000019 (associativity codes [31:28]
// and [15:12], 0 disabled, above 12 bits of entries). The first Zen's
// values (testdata's AuthenticAMD0810F10), its L2 1 GB TLB disabled.
TEST(Tlbs, AmdsExtendedLeaves) {
  FakeProcessor processor = Amd(0x80000019);
  processor.leaves[0x80000005] = {0xFF40FF40, 0xFF40FF40, 0, 0};
  processor.leaves[0x80000006] = {0x26006400, 0x66006400, 0, 0};
  processor.leaves[0x80000019] = {0xF040F040, 0x00000000, 0, 0};
  ExpectTlbs(Fill(processor),
             {{1, kData, k4K, 0, 64},
              {1, kData, k2M | k4M, 0, 64},
              {1, kData, k1G, 0, 64},
              {1, kCode, k4K, 0, 64},
              {1, kCode, k2M | k4M, 0, 64},
              {1, kCode, k1G, 0, 64},
              {2, kData, k4K, 8, 1536},
              {2, kData, k2M | k4M, 2, 1536},
              {2, kCode, k4K, 8, 1024},
              {2, kCode, k2M | k4M, 8, 1024}},
             "Zen");
}

// Leaf 0x12: SGX1 and SGX2 in sub-leaf 0's EAX, the enclave sizes' powers
// of two in EDX; each EPC section from sub-leaf 2 while EAX[3:0] is 1, its
// base EBX[19:0]:EAX[31:12] and size EDX[19:0]:ECX[31:12], in 4 KB pages.
TEST(Sgx, CapabilitiesAndEpcSections) {
  FakeProcessor processor = Intel(0x12, 0x906EA, 0x80000008);
  processor.subleaves[{7, 0}] = {0, 1u << 2, 0, 0};
  processor.subleaves[{0x12, 0}] = {0x3, 0x1, 0, 0x241F};
  processor.subleaves[{0x12, 1}] = {0x36, 0, 0x1F, 0};
  processor.subleaves[{0x12, 2}] = {0x70200001, 0x0, 0x05D80001, 0x0};
  processor.subleaves[{0x12, 3}] = {0x00000001, 0x00000010, 0x40000001, 0x00000002};
  processor.subleaves[{0x12, 4}] = {0x00000000, 0, 0, 0};
  processor.subleaves[{0x12, 5}] = {0x00000001, 0, 0x1000, 0};
  Sgx sgx{};
  ASSERT_TRUE(GetSgx(Fill(processor), &sgx));
  EXPECT_EQ(sgx.sgx1, 1u);
  EXPECT_EQ(sgx.sgx2, 1u);
  EXPECT_EQ(sgx.misc_select, 1u);
  EXPECT_EQ(sgx.max_enclave_size_32, uint64_t{1} << 31);
  EXPECT_EQ(sgx.max_enclave_size_64, uint64_t{1} << 36);
  ASSERT_EQ(sgx.epc_count, 2u);
  EXPECT_EQ(sgx.epc[0].base, 0x70200000u);
  EXPECT_EQ(sgx.epc[0].size, 0x05D80000u);
  EXPECT_EQ(sgx.epc[1].base, uint64_t{0x10} << 32);
  EXPECT_EQ(sgx.epc[1].size, uint64_t{2} << 32 | 0x40000000);

  processor.subleaves[{0x12, 0}] = {0x1, 0, 0, 0x403F};
  ASSERT_TRUE(GetSgx(Fill(processor), &sgx));
  EXPECT_EQ(sgx.max_enclave_size_32, uint64_t{1} << 63);
  EXPECT_EQ(sgx.max_enclave_size_64, 0u) << "2 to the power 64 holds in no 64-bit size";

  processor.subleaves[{7, 0}] = {0, 0, 0, 0};
  EXPECT_FALSE(GetSgx(Fill(processor), &sgx)) << "leaf 0x12 read without 7.0 EBX bit 2";
}

// AMD's APM, 0x8000001F: EAX bit 0 SME, 1 SEV, 3 SEV-ES, 4 SEV-SNP; EBX
// [5:0] the C-bit, [11:6] the physical address bits lost; ECX the encrypted
// guests; EDX the lowest ASID of an SEV guest without ES. Milan's values.
TEST(Sev, EncryptionCapabilities) {
  FakeProcessor processor = Amd(0x8000001F);
  processor.leaves[0x8000001F] = {0x0001781B, 0x0000416F, 0x000001FD, 0x00000065};
  Sev sev{};
  ASSERT_TRUE(GetSev(Fill(processor), &sev));
  EXPECT_EQ(sev.sme, 1u);
  EXPECT_EQ(sev.sev, 1u);
  EXPECT_EQ(sev.sev_es, 1u);
  EXPECT_EQ(sev.sev_snp, 1u);
  EXPECT_EQ(sev.c_bit, 47u);
  EXPECT_EQ(sev.phys_addr_reduction, 5u);
  EXPECT_EQ(sev.encrypted_guests, 509u);
  EXPECT_EQ(sev.min_asid_no_es, 101u);

  processor.leaves[0x8000001F] = {0, 0, 0, 0};
  EXPECT_FALSE(GetSev(Fill(processor), &sev));
}

TEST(Tdx, GuestByLeaf21) {
  const struct {
    const char* name;
    uint32_t highest;
    const char* text;
    bool guest;
  } cases[] = {
      {"a TDX guest", 0x21, "IntelTDX    ", true},
      {"leaf 0 short of it", 0x20, "IntelTDX    ", false},
      {"another text", 0x21, "IntelTDX   X", false},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(c.highest, 0x806F8, 0x80000008);
    processor.leaves[0x21] = {0, Word(c.text), Word(c.text + 8), Word(c.text + 4)};
    EXPECT_EQ(IsTdxGuest(Fill(processor)), c.guest) << c.name;
  }
}

// The SDM's leaves 0xF and 0x10 with Sapphire Rapids' values; Strix
// Point's L3 allocation by leaf 0x10 and its bandwidth enforcement by
// 0x80000020 (AMD's APM: EBX bit 1 of sub-leaf 0, then sub-leaf 1's EAX
// the limit's width and EDX the highest class of service).
TEST(Rdt, MonitoringAndAllocation) {
  FakeProcessor intel = Intel(0x10, 0x806F8, 0x80000008);
  intel.subleaves[{7, 0}] = {0, (1u << 12) | (1u << 15), 0, 0};
  intel.subleaves[{0xF, 0}] = {0, 159, 0, 0x2};
  intel.subleaves[{0xF, 1}] = {0x8, 40960, 159, 0x7};
  intel.subleaves[{0x10, 0}] = {0, 0xE, 0, 0};
  intel.subleaves[{0x10, 1}] = {0xE, 0x6000, 0x4, 0xE};
  intel.subleaves[{0x10, 2}] = {0xF, 0, 0x4, 0x7};
  intel.subleaves[{0x10, 3}] = {0x59, 0, 0x4, 0x7};
  Rdt rdt{};
  ASSERT_TRUE(GetRdt(Fill(intel), &rdt));
  EXPECT_EQ(rdt.max_rmid, 159u);
  EXPECT_EQ(rdt.l3_max_rmid, 159u);
  EXPECT_EQ(rdt.conversion_factor, 40960u);
  EXPECT_EQ(rdt.counter_width, 32u);
  EXPECT_EQ(rdt.l3_occupancy + rdt.l3_total_bandwidth + rdt.l3_local_bandwidth, 3u);
  EXPECT_EQ(rdt.l3_cbm_length, 15u);
  EXPECT_EQ(rdt.l3_classes, 15u);
  EXPECT_EQ(rdt.l3_cdp, 1u);
  EXPECT_EQ(rdt.l2_cbm_length, 16u);
  EXPECT_EQ(rdt.l2_classes, 8u);
  EXPECT_EQ(rdt.mba_max_throttle, 90u);
  EXPECT_EQ(rdt.mba_linear, 1u);
  EXPECT_EQ(rdt.mba_classes, 8u);

  FakeProcessor amd = Amd(0x80000020);
  amd.subleaves[{7, 0}] = {0, 1u << 15, 0, 0};
  amd.subleaves[{0x10, 0}] = {0, 0x2, 0, 0};
  amd.subleaves[{0x10, 1}] = {0xF, 0, 0x4, 0xF};
  amd.subleaves[{0x80000020, 0}] = {0, 0x7E, 0, 0};
  amd.subleaves[{0x80000020, 1}] = {0xC, 0, 0, 0xF};
  ASSERT_TRUE(GetRdt(Fill(amd), &rdt));
  EXPECT_EQ(rdt.l3_cbm_length, 16u);
  EXPECT_EQ(rdt.l3_classes, 16u);
  EXPECT_EQ(rdt.mba_bandwidth_bits, 12u);
  EXPECT_EQ(rdt.mba_classes, 16u);
  EXPECT_EQ(rdt.mba_max_throttle, 0u);
  EXPECT_EQ(rdt.max_rmid, 0u);

  FakeProcessor none = Intel(0x10, 0x806F8, 0x80000008);
  EXPECT_FALSE(GetRdt(Fill(none), &rdt));
}

// Leaf 0x14: capabilities in sub-leaf 0's EBX and ECX; sub-leaf 1's EAX
// [2:0] address ranges, [31:16] MTC periods, EBX [15:0] cycle thresholds,
// [31:16] PSB periods. Sapphire Rapids' values.
TEST(ProcessorTrace, Capabilities) {
  FakeProcessor processor = Intel(0x14, 0x806F8, 0x80000008);
  processor.subleaves[{7, 0}] = {0, 1u << 25, 0, 0};
  processor.subleaves[{0x14, 0}] = {1, 0x5F, 0x7, 0};
  processor.subleaves[{0x14, 1}] = {0x02490002, 0x003F003F, 0, 0};
  ProcessorTrace pt{};
  ASSERT_TRUE(GetProcessorTrace(Fill(processor), &pt));
  EXPECT_EQ(pt.capabilities, 0x5Fu);
  EXPECT_EQ(pt.output, 0x7u);
  EXPECT_EQ(pt.address_ranges, 2u);
  EXPECT_EQ(pt.mtc_periods, 0x249u);
  EXPECT_EQ(pt.cycle_thresholds, 0x3Fu);
  EXPECT_EQ(pt.psb_periods, 0x3Fu);
}

// A hybrid processor's kinds of core, each counted once with its first
// processor, whose caches stand for it.
TEST(CoreTypes, EachKindCountedWithItsFirstProcessor) {
  std::vector<FakeProcessor> fakes;
  const uint32_t kinds[] = {0x40, 0x40, 0x20, 0x20, 0x20, 0x40};
  for (uint32_t kind : kinds) {
    FakeProcessor p = Intel(0x1A, 0x906A4, 0x80000008);
    p.subleaves[{7, 0}] = {0, 0, 0, 1u << 15};
    p.leaves[0x1A] = {kind << 24, 0, 0, 0};
    fakes.push_back(p);
  }
  std::vector<Processor*> pointers;
  for (FakeProcessor& p : fakes) pointers.push_back(&p);
  std::vector<LogicalProcessor> machine(fakes.size());
  FillMachine(pointers.data(), pointers.size(), machine.data());
  CoreTypeCount types[4] = {};
  ASSERT_EQ(GetCoreTypes(machine.data(), machine.size(), types, 4), 2u);
  EXPECT_EQ(types[0].core_type, static_cast<uint32_t>(CPUIDLIB_CORE_PERFORMANCE));
  EXPECT_EQ(types[0].count, 3u);
  EXPECT_EQ(types[0].first, 0u);
  EXPECT_EQ(types[1].core_type, static_cast<uint32_t>(CPUIDLIB_CORE_EFFICIENT));
  EXPECT_EQ(types[1].count, 3u);
  EXPECT_EQ(types[1].first, 2u);
  EXPECT_EQ(GetCoreTypes(machine.data(), machine.size(), types, 1), 2u)
      << "the count of kinds also where the storage holds fewer";
}

}  // namespace
}  // namespace cpuidlib
