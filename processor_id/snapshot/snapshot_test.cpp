// SPDX-License-Identifier: MIT
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_processor.h"

namespace cpuidlib {

namespace {

constexpr uint32_t Bit(int n) { return uint32_t{1} << n; }

// A processor of the given vendor and ranges; leaf 1 gives the signature.
FakeProcessor Make(const char* vendor, uint32_t highestBasic, uint32_t highestExtended,
                   uint32_t signature = 0) {
  FakeProcessor processor;
  processor.leaves[0] = {highestBasic, Word(vendor), Word(vendor + 8), Word(vendor + 4)};
  processor.leaves[1] = {signature, 0, 0, 0};
  processor.leaves[0x80000000] = {highestExtended, 0, 0, 0};
  return processor;
}

Snapshot Fill(Processor& processor) {
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  return snapshot;
}

Feature Named(const char* name) {
  Feature feature = CPUIDLIB_FEATURE_COUNT;
  EXPECT_TRUE(FindFeature(name, &feature)) << name;
  return feature;
}

bool Has(const Snapshot& snapshot, const char* name) { return HasFeature(snapshot, Named(name)); }

bool Asked(const FakeProcessor& processor, uint32_t leaf) {
  return std::any_of(processor.asked.begin(), processor.asked.end(),
                     [&](const auto& asked) { return asked.first == leaf; });
}

// Where the table puts features, from Linux's /proc/cpuinfo names and the
// vendors' manuals.
TEST(FeatureTable, NamesFeaturesAsLinuxDoesWhereTheManualsPutThem) {
  const struct {
    const char* name;
    uint32_t leaf, subleaf, reg, bit;
    uint64_t xcr0;
  } cases[] = {
      {"sse4_2", 1, 0, 2, 20, 0},
      {"pni", 1, 0, 2, 0, 0},
      {"osxsave", 1, 0, 2, 27, 0},
      {"avx", 1, 0, 2, 28, 0x6},
      {"mmx", 1, 0, 3, 23, 0},
      {"abm", 0x80000001, 0, 2, 5, 0},
      {"lahf_lm", 0x80000001, 0, 2, 0, 0},
      {"lm", 0x80000001, 0, 3, 29, 0},
      {"avx2", 7, 0, 1, 5, 0x6},
      {"avx512f", 7, 0, 1, 16, 0xE6},
      {"sha_ni", 7, 0, 1, 29, 0},
      {"avx512_vnni", 7, 0, 2, 11, 0xE6},
      {"pku", 7, 0, 2, 3, 0x200},
      {"amx_tile", 7, 0, 3, 24, 0x60000},
      {"avx_vnni", 7, 1, 0, 4, 0x6},
      {"avx512_bf16", 7, 1, 0, 5, 0xE6},
      {"apx_f", 7, 1, 3, 21, 0x80000},
      {"xsaveopt", 0xD, 1, 0, 0, 0},
      {"lwp", 0x80000001, 0, 2, 15, uint64_t{1} << 62},
      {"mpx", 7, 0, 1, 14, 0x18},
      {"rng", 0xC0000001, 0, 3, 2, 0},
      // Every VEX- and XOP-encoded extension needs the YMM state, every
      // EVEX one the opmask and ZMM states too; instructions on general
      // registers or in SSE encodings need none.
      {"fma", 1, 0, 2, 12, 0x6},
      {"f16c", 1, 0, 2, 29, 0x6},
      {"vaes", 7, 0, 2, 9, 0x6},
      {"vpclmulqdq", 7, 0, 2, 10, 0x6},
      {"avx_vnni_int8", 7, 1, 3, 4, 0x6},
      {"avx_ne_convert", 7, 1, 3, 5, 0x6},
      {"avx_ifma", 7, 1, 0, 23, 0x6},
      {"xop", 0x80000001, 0, 2, 11, 0x6},
      {"fma4", 0x80000001, 0, 2, 16, 0x6},
      {"avx512bw", 7, 0, 1, 30, 0xE6},
      {"avx512vl", 7, 0, 1, 31, 0xE6},
      {"avx512_fp16", 7, 0, 3, 23, 0xE6},
      {"amx_int8", 7, 0, 3, 25, 0x60000},
      {"amx_fp16", 7, 1, 0, 21, 0x60000},
      {"bmi1", 7, 0, 1, 3, 0},
      {"bmi2", 7, 0, 1, 8, 0},
      {"gfni", 7, 0, 2, 8, 0},
      {"aes", 1, 0, 2, 25, 0},
      {"pclmulqdq", 1, 0, 2, 1, 0},
      {"sse4_1", 1, 0, 2, 19, 0},
      {"ssse3", 1, 0, 2, 9, 0},
      {"sse4a", 0x80000001, 0, 2, 6, 0},
  };
  for (const auto& c : cases) {
    FeatureInfo info{};
    ASSERT_TRUE(GetFeatureInfo(Named(c.name), &info)) << c.name;
    EXPECT_STREQ(info.name, c.name);
    EXPECT_EQ(info.leaf, c.leaf) << c.name;
    EXPECT_EQ(info.subleaf, c.subleaf) << c.name;
    EXPECT_EQ(info.reg, c.reg) << c.name;
    EXPECT_EQ(info.bit, c.bit) << c.name;
    EXPECT_EQ(info.xcr0_state, c.xcr0) << c.name;
  }
}

// One name is one feature, and one bit has at most one meaning per vendor.
TEST(FeatureTable, NamesAndBitsAreUnique) {
  std::set<std::string> names;
  for (int i = 0; i < FeatureCount(); ++i) {
    const auto feature = static_cast<Feature>(i);
    FeatureInfo info{};
    ASSERT_TRUE(GetFeatureInfo(feature, &info));
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    Feature found;
    ASSERT_TRUE(FindFeature(info.name, &found));
    EXPECT_EQ(found, feature);
    for (int j = 0; j < i; ++j) {
      FeatureInfo other{};
      GetFeatureInfo(static_cast<Feature>(j), &other);
      const bool sameBit = other.leaf == info.leaf && other.subleaf == info.subleaf &&
                           other.reg == info.reg && other.bit == info.bit;
      EXPECT_FALSE(sameBit && (other.vendors & info.vendors) != 0)
          << info.name << " and " << other.name;
    }
  }
  Feature feature;
  EXPECT_FALSE(FindFeature("sse4.2", &feature));
  EXPECT_FALSE(FindFeature("", &feature));
  EXPECT_FALSE(FindFeature(nullptr, &feature));
  EXPECT_EQ(FeatureName(CPUIDLIB_FEATURE_COUNT), nullptr);
  EXPECT_EQ(FeatureName(static_cast<Feature>(-1)), nullptr);
}

// Intel answers a leaf beyond the highest basic leaf with that leaf's data
// and AMD with zeros; either way the snapshot must not read it.
TEST(Snapshot, ReadsNoLeafBeyondItsRange) {
  FakeProcessor intel = Make("GenuineIntel", 6, 0x00000006);
  intel.leaves[6] = {Bit(2), 0, 0, 0};
  intel.leaves[7] = {1, ~0u, ~0u, ~0u};  // the phantom: what a leaf above the range would give
  intel.subleaves[{7, 1}] = {~0u, 0, 0, ~0u};
  intel.leaves[0x80000001] = {0, 0, ~0u, ~0u};
  const Snapshot snapshot = Fill(intel);
  EXPECT_TRUE(Has(snapshot, "arat"));
  for (const char* name : {"avx2", "avx512f", "sha_ni", "avx_vnni", "lm", "lahf_lm", "abm"}) {
    EXPECT_FALSE(Has(snapshot, name)) << name;
  }
  EXPECT_FALSE(Asked(intel, 7));
  EXPECT_FALSE(Asked(intel, 0x80000001));

  // 0x80000000's EAX must lie in its own range, not just above its start.
  for (const uint32_t garbage : {0xFFFFFFFFu, 0x90000000u, 0x7FFFFFFFu}) {
    FakeProcessor odd = Make("GenuineIntel", 1, garbage);
    odd.leaves[0x80000001] = {0, 0, ~0u, ~0u};
    EXPECT_FALSE(Has(Fill(odd), "lm")) << std::hex << garbage;
    EXPECT_FALSE(Asked(odd, 0x80000001)) << std::hex << garbage;
  }
  cpuidlib_registers registers;
  EXPECT_FALSE(SnapshotLeaf(snapshot, 7, 0, &registers));
  ASSERT_TRUE(SnapshotLeaf(snapshot, 0, 0, &registers));
  EXPECT_EQ(registers.ebx, Word("Genu")) << "the raw registers, not just the range";

  // Leaf 7's sub-leaves only as far as sub-leaf 0's EAX says.
  FakeProcessor amd = Make("AuthenticAMD", 7, 0x80000001);
  amd.leaves[7] = {0, Bit(5), 0, 0};
  amd.subleaves[{7, 1}] = {Bit(4), 0, 0, 0};
  amd.leaves[0x80000001] = {0, 0, Bit(6), Bit(29)};
  const Snapshot zen = Fill(amd);
  EXPECT_TRUE(Has(zen, "avx2"));
  EXPECT_TRUE(Has(zen, "sse4a"));
  EXPECT_TRUE(Has(zen, "lm"));
  EXPECT_FALSE(Has(zen, "avx_vnni"));
  EXPECT_EQ(std::count(amd.asked.begin(), amd.asked.end(), std::make_pair(7u, 1u)), 0);
}

TEST(Snapshot, ReadsCentaurLeavesOnlyOnCentaurAndZhaoxin) {
  for (const char* vendor : {"GenuineIntel", "AuthenticAMD", "CentaurHauls", "  Shanghai  "}) {
    FakeProcessor processor = Make(vendor, 1, 0x80000001, 0x000007B1);
    processor.leaves[0xC0000000] = {0xC0000001, 0, 0, 0};
    processor.leaves[0xC0000001] = {0, 0, 0, Bit(2) | Bit(3)};
    const Snapshot snapshot = Fill(processor);
    const bool centaur = vendor[0] == 'C' || vendor[0] == ' ';
    EXPECT_EQ(Has(snapshot, "rng"), centaur) << vendor;
    EXPECT_EQ(Asked(processor, 0xC0000000), centaur) << vendor;
  }
}

// Every leaf the snapshot needs once, and none it does not need.
TEST(Snapshot, AsksEachLeafOnce) {
  FakeProcessor processor = Make("GenuineIntel", 0x1F, 0x80000008, 0x000806F8);
  processor.leaves[1].ecx = Bit(26) | Bit(27);
  processor.leaves[7] = {2, 0, 0, 0};
  processor.xcr0Known = true;
  processor.xcr0 = 0x2E7;
  Fill(processor);
  std::vector<std::pair<uint32_t, uint32_t>> asked = processor.asked;
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end()) << "a leaf asked twice";
  // The features' leaves; the caches' (leaf 4, and leaf 2 where it has
  // none; Intel's L2 in 0x80000006); the topology's (0x1F and 0xB, which
  // report nothing here, so leaf 4's core count); the frequencies' (0x15,
  // 0x16) and the TLBs' (0x18, and leaf 2 where it has none).
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {0, 0},          {1, 0},          {2, 0},          {4, 0},          {6, 0},
      {7, 0},          {7, 1},          {7, 2},          {0xB, 0},        {0xD, 1},
      {0x15, 0},       {0x16, 0},       {0x18, 0},       {0x1F, 0},       {0x80000000, 0},
      {0x80000001, 0}, {0x80000006, 0}, {0x80000007, 0}, {0x80000008, 0},
  };
  EXPECT_EQ(asked, expected);
}

struct UsableCase {
  const char* what;
  uint32_t leaf1Ecx;
  bool xcr0Known;
  uint64_t xcr0;
  FeatureState avx, avx512f, amxTile, pku, sse42;
};

constexpr uint32_t kXsave = Bit(26), kOsxsave = Bit(27), kAvx = Bit(28), kSse42 = Bit(20);
constexpr FeatureState kAbsent = CPUIDLIB_FEATURE_ABSENT, kUsable = CPUIDLIB_FEATURE_USABLE,
                       kOff = CPUIDLIB_FEATURE_NOT_ENABLED,
                       kUnknown = CPUIDLIB_FEATURE_STATE_UNKNOWN;

// What a program may use, by what the processor has and what XCR0 holds.
TEST(Snapshot, UsableOnlyWhereTheOsEnabledTheState) {
  const uint32_t all = kXsave | kOsxsave | kAvx | kSse42;
  const UsableCase cases[] = {
      {"XSAVE without OSXSAVE", kXsave | kAvx | kSse42, true, 0xE7, kOff, kOff, kOff, kOff,
       kUsable},
      {"AVX with XCR0 = 0x3", all, true, 0x3, kOff, kOff, kOff, kOff, kUsable},
      {"AVX with XCR0 = 0x7", all, true, 0x7, kUsable, kOff, kOff, kOff, kUsable},
      {"AVX-512 with XCR0 = 0xE7", all, true, 0xE7, kUsable, kUsable, kOff, kOff, kUsable},
      {"AVX-512 without the opmask", all, true, 0xC7, kUsable, kOff, kOff, kOff, kUsable},
      {"tile configuration without tile data", all, true, 0x200E7, kUsable, kUsable, kOff, kOff,
       kUsable},
      {"AMX tiles", all, true, 0x600E7, kUsable, kUsable, kUsable, kOff, kUsable},
      {"PKU with PKRU", all, true, 0x207, kUsable, kOff, kOff, kUsable, kUsable},
      {"XCR0 unknown", all, false, 0, kUnknown, kUnknown, kUnknown, kUnknown, kUsable},
      {"no AVX or SSE4.2 at all", kXsave | kOsxsave, true, 0x7, kAbsent, kOff, kOff, kOff, kAbsent},
  };
  for (const UsableCase& c : cases) {
    FakeProcessor processor = Make("GenuineIntel", 7, 0);
    processor.leaves[1].ecx = c.leaf1Ecx;
    processor.leaves[7] = {0, Bit(16), Bit(3) | Bit(4), Bit(24)};  // PKU and OSPKE
    processor.xcr0Known = c.xcr0Known;
    processor.xcr0 = c.xcr0;
    const Snapshot s = Fill(processor);
    EXPECT_EQ(GetFeatureState(s, Named("avx")), c.avx) << c.what;
    EXPECT_EQ(GetFeatureState(s, Named("avx512f")), c.avx512f) << c.what;
    EXPECT_EQ(GetFeatureState(s, Named("amx_tile")), c.amxTile) << c.what;
    EXPECT_EQ(GetFeatureState(s, Named("pku")), c.pku) << c.what;
    EXPECT_EQ(GetFeatureState(s, Named("sse4_2")), c.sse42) << c.what;
    EXPECT_EQ(CanUseFeature(s, Named("avx")), c.avx == kUsable) << c.what;
  }

  // RDPKRU and WRPKRU fault unless the OS set CR4.PKE, which OSPKE reports.
  for (const bool xcr0Known : {true, false}) {
    FakeProcessor withoutOspke = Make("GenuineIntel", 7, 0);
    withoutOspke.leaves[1].ecx = all;
    withoutOspke.leaves[7] = {0, 0, Bit(3), 0};
    withoutOspke.xcr0Known = xcr0Known;
    withoutOspke.xcr0 = 0x2E7;
    EXPECT_EQ(GetFeatureState(Fill(withoutOspke), Named("pku")), kOff) << xcr0Known;
  }
}

// XCR0 is 64 bits wide, and LWP's state is its bit 62 (APM vol. 2, 11.5.2):
// the upper half travels from the processor to the snapshot, in C as in C++.
TEST(Snapshot, KeepsXcr0sUpperHalf) {
  for (const uint64_t xcr0 : {uint64_t{0x7}, uint64_t{1} << 62 | 0x7}) {
    FakeProcessor processor = Make("AuthenticAMD", 0xD, 0x80000001);
    processor.leaves[1].ecx = kXsave | kOsxsave;
    processor.leaves[0x80000001] = {0, 0, Bit(15), 0};
    processor.xcr0Known = true;
    processor.xcr0 = xcr0;
    const Snapshot s = Fill(processor);
    uint64_t read = 0, readInC = 0;
    EXPECT_TRUE(GetXcr0(s, &read));
    EXPECT_EQ(read, xcr0);
    EXPECT_EQ(cpuidlib_get_xcr0(&s, &readInC), 1);
    EXPECT_EQ(readInC, xcr0);
    EXPECT_EQ(GetFeatureState(s, Named("lwp")), xcr0 >> 62 != 0 ? kUsable : kOff) << xcr0;
  }
}

// Shadow stacks and IBT (CET_U, IA32_XSS bit 11), ENQCMD (PASID, 10), user
// interrupts (UINTR, 14) and Intel PT (PT, 8) keep their state where the OS
// manages it beyond XCR0 (SDM vol. 1, 13.2): whatever XCR0 holds, CPUID
// cannot tell a program whether it may use them (Linux turns a thread's
// shadow stack on only by arch_prctl).
TEST(Snapshot, FeaturesOfSupervisorStateAreNeverUsableFromCpuid) {
  const struct {
    const char* name;
    uint32_t xss;
  } features[] = {
      {"shstk", 1u << 11}, {"ibt", 1u << 11},     {"enqcmd", 1u << 10},
      {"uintr", 1u << 14}, {"intel_pt", 1u << 8},
  };
  for (const bool xcr0Known : {true, false}) {
    FakeProcessor processor = Make("GenuineIntel", 7, 0);
    processor.leaves[1].ecx = kXsave | kOsxsave | kAvx;
    processor.leaves[7] = {0, Bit(25), Bit(7) | Bit(29), Bit(5) | Bit(20)};
    processor.xcr0Known = xcr0Known;
    processor.xcr0 = 0x2FF;
    const Snapshot s = Fill(processor);
    for (const auto& f : features) {
      EXPECT_TRUE(HasFeature(s, Named(f.name))) << f.name;
      EXPECT_FALSE(CanUseFeature(s, Named(f.name))) << f.name << " " << xcr0Known;
      EXPECT_EQ(GetFeatureState(s, Named(f.name)), kUnknown) << f.name << " " << xcr0Known;
      FeatureInfo info{};
      ASSERT_TRUE(GetFeatureInfo(Named(f.name), &info));
      EXPECT_EQ(info.xss_state, f.xss) << f.name;
      EXPECT_EQ(info.xcr0_state, 0u) << f.name;
    }
    EXPECT_EQ(GetFeatureState(s, Named("avx")), xcr0Known ? kUsable : kUnknown);
  }
  FeatureInfo avx{};
  ASSERT_TRUE(GetFeatureInfo(Named("avx"), &avx));
  EXPECT_EQ(avx.xss_state, 0u);
}

// The psABI's lists: v1 CMOV CX8 FPU FXSR MMX SSE SSE2 (with long mode), v2
// CMPXCHG16B LAHF POPCNT SSE3 SSE4.1 SSE4.2 SSSE3, v3 AVX AVX2 BMI1 BMI2 F16C
// FMA LZCNT MOVBE OSXSAVE, v4 AVX512F BW CD DQ VL.
struct LevelBits {
  uint32_t leaf1Ecx, leaf1Edx, leaf7Ebx, extendedEcx, extendedEdx;
};

constexpr LevelBits kV1 = {0, Bit(0) | Bit(8) | Bit(15) | Bit(23) | Bit(24) | Bit(25) | Bit(26), 0,
                           0, Bit(29)};
constexpr LevelBits kV2 = {Bit(13) | Bit(23) | Bit(0) | Bit(19) | Bit(20) | Bit(9), 0, 0, Bit(0),
                           0};
constexpr LevelBits kV3 = {Bit(28) | Bit(12) | Bit(29) | Bit(22) | Bit(26) | Bit(27), 0,
                           Bit(5) | Bit(3) | Bit(8), Bit(5), 0};
constexpr LevelBits kV4 = {0, 0, Bit(16) | Bit(30) | Bit(28) | Bit(17) | Bit(31), 0, 0};

LevelBits Join(std::initializer_list<LevelBits> parts) {
  LevelBits all{};
  for (const LevelBits& p : parts) {
    all.leaf1Ecx |= p.leaf1Ecx;
    all.leaf1Edx |= p.leaf1Edx;
    all.leaf7Ebx |= p.leaf7Ebx;
    all.extendedEcx |= p.extendedEcx;
    all.extendedEdx |= p.extendedEdx;
  }
  return all;
}

// Each feature of each list counts: without it the level is the one below.
TEST(Snapshot, EveryFeatureOfALevelsListCounts) {
  const struct {
    const char* name;
    uint32_t LevelBits::*word;
    uint32_t bit;
    int below;
  } features[] = {
      {"lm", &LevelBits::extendedEdx, Bit(29), 0},
      {"cmov", &LevelBits::leaf1Edx, Bit(15), 0},
      {"cx8", &LevelBits::leaf1Edx, Bit(8), 0},
      {"fpu", &LevelBits::leaf1Edx, Bit(0), 0},
      {"fxsr", &LevelBits::leaf1Edx, Bit(24), 0},
      {"mmx", &LevelBits::leaf1Edx, Bit(23), 0},
      {"sse", &LevelBits::leaf1Edx, Bit(25), 0},
      {"sse2", &LevelBits::leaf1Edx, Bit(26), 0},
      {"cx16", &LevelBits::leaf1Ecx, Bit(13), 1},
      {"lahf_lm", &LevelBits::extendedEcx, Bit(0), 1},
      {"popcnt", &LevelBits::leaf1Ecx, Bit(23), 1},
      {"pni", &LevelBits::leaf1Ecx, Bit(0), 1},
      {"sse4_1", &LevelBits::leaf1Ecx, Bit(19), 1},
      {"sse4_2", &LevelBits::leaf1Ecx, Bit(20), 1},
      {"ssse3", &LevelBits::leaf1Ecx, Bit(9), 1},
      {"avx", &LevelBits::leaf1Ecx, Bit(28), 2},
      {"avx2", &LevelBits::leaf7Ebx, Bit(5), 2},
      {"bmi1", &LevelBits::leaf7Ebx, Bit(3), 2},
      {"bmi2", &LevelBits::leaf7Ebx, Bit(8), 2},
      {"f16c", &LevelBits::leaf1Ecx, Bit(29), 2},
      {"fma", &LevelBits::leaf1Ecx, Bit(12), 2},
      {"abm", &LevelBits::extendedEcx, Bit(5), 2},
      {"movbe", &LevelBits::leaf1Ecx, Bit(22), 2},
      {"xsave", &LevelBits::leaf1Ecx, Bit(26), 2},
      {"avx512f", &LevelBits::leaf7Ebx, Bit(16), 3},
      {"avx512bw", &LevelBits::leaf7Ebx, Bit(30), 3},
      {"avx512cd", &LevelBits::leaf7Ebx, Bit(28), 3},
      {"avx512dq", &LevelBits::leaf7Ebx, Bit(17), 3},
      {"avx512vl", &LevelBits::leaf7Ebx, Bit(31), 3},
  };
  for (const auto& f : features) {
    LevelBits bits = Join({kV1, kV2, kV3, kV4});
    bits.*f.word &= ~f.bit;
    FakeProcessor processor = Make("GenuineIntel", 7, 0x80000001);
    processor.leaves[1] = {0, 0, bits.leaf1Ecx, bits.leaf1Edx};
    processor.leaves[7] = {0, bits.leaf7Ebx, 0, 0};
    processor.leaves[0x80000001] = {0, 0, bits.extendedEcx, bits.extendedEdx};
    processor.xcr0Known = true;
    processor.xcr0 = 0xE7;
    const Snapshot s = Fill(processor);
    ASSERT_FALSE(Has(s, f.name)) << f.name;
    EXPECT_EQ(X86_64Level(s), f.below) << "without " << f.name;
    EXPECT_EQ(X86_64LevelUsable(s), f.below) << f.name;
  }
}

TEST(Snapshot, X86_64LevelsFollowThePsAbiLists) {
  const LevelBits v4 = Join({kV1, kV2, kV3, kV4});
  LevelBits noAvx2 = Join({kV1, kV2, kV3, kV4});
  noAvx2.leaf7Ebx &= ~Bit(5);
  LevelBits noLahf = Join({kV1, kV2, kV3});
  noLahf.extendedEcx &= ~Bit(0);
  LevelBits noLongMode = v4;
  noLongMode.extendedEdx = 0;
  LevelBits noCmov = v4;
  noCmov.leaf1Edx &= ~Bit(15);
  LevelBits xsaveNoOsxsave = v4;
  xsaveNoOsxsave.leaf1Ecx &= ~Bit(27);
  const struct {
    const char* what;
    LevelBits bits;
    bool xcr0Known;
    uint64_t xcr0;
    int level, usable;
  } cases[] = {
      {"v1", kV1, true, 0, 1, 1},
      {"v2", Join({kV1, kV2}), true, 0, 2, 2},
      {"v3", Join({kV1, kV2, kV3}), true, 0x7, 3, 3},
      {"v4", v4, true, 0xE7, 4, 4},
      {"v4 where the OS enabled only YMM", v4, true, 0x7, 4, 3},
      {"v4 where the OS enabled only SSE", v4, true, 0x3, 4, 2},
      {"v4 with XCR0 unknown", v4, false, 0, 4, -1},
      {"every v3 and v4 feature but AVX2", noAvx2, true, 0xE7, 2, 2},
      {"v3 without LAHF", noLahf, true, 0x7, 1, 1},
      {"only the v2 and v4 lists", Join({kV1, kV2, kV4}), true, 0xE7, 2, 2},
      {"without long mode", noLongMode, true, 0xE7, 0, 0},
      {"without CMOV", noCmov, true, 0xE7, 0, 0},
      {"XSAVE that the OS did not enable", xsaveNoOsxsave, true, 0, 4, 2},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Make("GenuineIntel", 7, 0x80000001);
    processor.leaves[1] = {0, 0, c.bits.leaf1Ecx, c.bits.leaf1Edx};
    processor.leaves[7] = {0, c.bits.leaf7Ebx, 0, 0};
    processor.leaves[0x80000001] = {0, 0, c.bits.extendedEcx, c.bits.extendedEdx};
    processor.xcr0Known = c.xcr0Known;
    processor.xcr0 = c.xcr0;
    const Snapshot s = Fill(processor);
    EXPECT_EQ(X86_64Level(s), c.level) << c.what;
    EXPECT_EQ(X86_64LevelUsable(s), c.usable) << c.what;
  }
}

// Family, model and stepping as /proc/cpuinfo shows these processors.
TEST(Snapshot, SignatureAsLinuxShowsIt) {
  const struct {
    uint32_t eax, family, model, stepping;
  } cases[] = {
      {0x00000562, 5, 6, 2},    // K6: no extended fields below family 6
      {0x00010562, 5, 6, 2},    // nor an extended model
      {0x000306A9, 6, 58, 9},   // Ivy Bridge: the extended model from family 6
      {0x00000F24, 15, 2, 4},   // Northwood
      {0x00810F10, 23, 17, 0},  // Raven Ridge: the extended family with base family 0xF
      {0x00B00F21, 26, 2, 1},   // this project's EPYC host
      {0x00001632, 6, 3, 2},    // an OverDrive: the type bits are not the family
      {0x00F006A0, 6, 10, 0},   // an extended family beside base family 6 counts not
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Make("AuthenticAMD", 1, 0, c.eax);
    const Signature signature = GetSignature(Fill(processor));
    EXPECT_EQ(signature.family, c.family) << std::hex << c.eax;
    EXPECT_EQ(signature.model, c.model) << std::hex << c.eax;
    EXPECT_EQ(signature.stepping, c.stepping) << std::hex << c.eax;
    EXPECT_EQ(signature.eax, c.eax);
  }
}

void SetHypervisor(FakeProcessor* processor, uint32_t base, uint32_t highest,
                   const char (&signature)[13]) {
  processor->leaves[base] = {highest, Word(signature), Word(signature + 4), Word(signature + 8)};
}

TEST(Snapshot, FindsTheHypervisorBehindTheInterfaceItOffers) {
  const struct {
    const char* what;
    std::vector<std::pair<uint32_t, const char*>> bases;  // base and signature
    const char* signature;
    const char* name;
    uint32_t lastBaseRead;
  } cases[] = {
      {"KVM", {{0x40000000, "KVMKVMKVM\0\0\0"}}, "KVMKVMKVM", "KVM", 0x40000000},
      {"KVM behind Hyper-V's interface",
       {{0x40000000, "Microsoft Hv"}, {0x40000100, "KVMKVMKVM\0\0\0"}},
       "KVMKVMKVM",
       "KVM",
       0x40000100},
      {"Xen behind Hyper-V's interface",
       {{0x40000000, "Microsoft Hv"}, {0x40000100, "XenVMMXenVMM"}},
       "XenVMMXenVMM",
       "Xen",
       0x40000100},
      {"Hyper-V", {{0x40000000, "Microsoft Hv"}}, "Microsoft Hv", "Microsoft Hyper-V", 0x40000100},
      {"Hyper-V with another interface farther on",
       {{0x40000000, "Microsoft Hv"}, {0x40000300, "KVMKVMKVM\0\0\0"}},
       "Microsoft Hv",
       "Microsoft Hyper-V",
       0x40000100},
      {"an unknown one", {{0x40000000, "NotKnown1234"}}, "NotKnown1234", nullptr, 0x40000000},
      {"an unknown one behind the fake",
       {{0x40000300, "NotKnown1234"}},
       "NotKnown1234",
       nullptr,
       0x40000300},
      {"none answers", {}, "", nullptr, 0x4000FF00},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Make("GenuineIntel", 1, 0);
    processor.leaves[1].ecx = Bit(31);
    for (const auto& base : c.bases) {
      char signature[13] = {};
      std::copy(base.second, base.second + 12, signature);
      SetHypervisor(&processor, base.first, base.first + 0x10, signature);
    }
    // An interface whose highest leaf lies outside its range is none.
    SetHypervisor(&processor, 0x40000200, 0x0000000D, "FakeFakeFake");
    const Snapshot s = Fill(processor);
    EXPECT_TRUE(HypervisorPresent(s)) << c.what;
    char signature[13];
    GetHypervisorSignature(s, signature);
    EXPECT_STREQ(signature, c.signature) << c.what;
    const char* name = HypervisorName(s);
    EXPECT_STREQ(name == nullptr ? "(none)" : name, c.name == nullptr ? "(none)" : c.name)
        << c.what;
    EXPECT_TRUE(Asked(processor, c.lastBaseRead)) << c.what;
    EXPECT_FALSE(Asked(processor, c.lastBaseRead + 0x100)) << c.what;
  }

  FakeProcessor bare = Make("GenuineIntel", 1, 0);
  SetHypervisor(&bare, 0x40000000, 0x40000001, "KVMKVMKVM\0\0\0");
  EXPECT_FALSE(HypervisorPresent(Fill(bare)));
  EXPECT_FALSE(Asked(bare, 0x40000000)) << "hypervisor leaves read without the hypervisor bit";
}

// Bits Intel and AMD document as reported falsely, and bits whose meaning
// depends on the vendor.
TEST(Snapshot, CorrectsKnownFalseReportsAndReadsBitsByVendor) {
  const struct {
    const char* what;
    const char* vendor;
    uint32_t signature, leaf1Edx, extendedEdx, extendedEcx, centaurEdx;
    const char* feature;
    bool present;
  } cases[] = {
      {"Pentium Pro model 1 stepping 1", "GenuineIntel", 0x611, Bit(11), 0, 0, 0, "sep", false},
      {"Pentium Pro model 1 stepping 9", "GenuineIntel", 0x619, Bit(11), 0, 0, 0, "sep", false},
      {"Pentium II model 3 stepping 2", "GenuineIntel", 0x632, Bit(11), 0, 0, 0, "sep", false},
      {"Pentium II Klamath", "GenuineIntel", 0x633, Bit(11), 0, 0, 0, "sep", true},
      {"K5 model 0: bit 9 is PGE", "AuthenticAMD", 0x501, Bit(9), 0, 0, 0, "pge", true},
      {"K5 model 0: and not APIC", "AuthenticAMD", 0x501, Bit(9), 0, 0, 0, "apic", false},
      {"K5 model 1", "AuthenticAMD", 0x511, Bit(9), 0, 0, 0, "apic", true},
      {"K6 model 6: SYSCALL in bit 10", "AuthenticAMD", 0x562, 0, Bit(10), 0, 0, "syscall", true},
      {"K6 model 7: SYSCALL in bit 10", "AuthenticAMD", 0x570, 0, Bit(10), 0, 0, "syscall", true},
      {"K6 model 7: bit 11 is nothing", "AuthenticAMD", 0x570, 0, Bit(11), 0, 0, "syscall", false},
      {"K6-2 model 8: bit 10 is nothing", "AuthenticAMD", 0x580, 0, Bit(10), 0, 0, "syscall",
       false},
      {"K6-2 model 8: SYSCALL in bit 11", "AuthenticAMD", 0x58C, 0, Bit(11), 0, 0, "syscall", true},
      {"Cyrix: leaf 1 bit 31 is not PBE", "CyrixInstead", 0x520, Bit(31), 0, 0, 0, "pbe", false},
      {"Intel: PBE", "GenuineIntel", 0x6A9, Bit(31), 0, 0, 0, "pbe", true},
      {"Cyrix: extended bit 24 is its MMX", "CyrixInstead", 0x520, 0, Bit(24), 0, 0, "cxmmx", true},
      {"AMD: extended bit 24 repeats FXSR", "AuthenticAMD", 0x662, 0, Bit(24), 0, 0, "cxmmx",
       false},
      {"Intel: no SVM in 0x80000001", "GenuineIntel", 0x6A9, 0, 0, Bit(2), 0, "svm", false},
      {"Intel: no MMX extensions there", "GenuineIntel", 0x6A9, 0, Bit(22), 0, 0, "mmxext", false},
      {"Intel: LAHF in 64-bit mode", "GenuineIntel", 0x6A9, 0, 0, Bit(0), 0, "lahf_lm", true},
      {"Hygon: AMD's SVM", "HygonGenuine", 0x900F02, 0, 0, Bit(2), 0, "svm", true},
      {"Intel: no SSE4a", "GenuineIntel", 0x6A9, 0, 0, Bit(6), 0, "sse4a", false},
      {"AMD: SSE4a", "AuthenticAMD", 0x100F42, 0, 0, Bit(6), 0, "sse4a", true},
      {"VIA: AMD's MMX extensions", "CentaurHauls", 0x67A, 0, Bit(22), 0, 0, "mmxext", true},
      {"AMD: leaf 1 bit 31 is not PBE", "AuthenticAMD", 0x662, Bit(31), 0, 0, 0, "pbe", false},
      {"an unknown vendor keeps leaf 1", "GenuineIotel", 0x306C3, Bit(26), 0, 0, 0, "sse2", true},
      {"VIA family 6: no SM2", "CentaurHauls", 0x67A, 0, 0, 0, Bit(0), "sm2", false},
      {"Zhaoxin family 7: SM2", "CentaurHauls", 0x7B1, 0, 0, 0, Bit(0), "sm2", true},
      {"VIA Nano stepping 2: no SM3/SM4", "CentaurHauls", 0x6F2, 0, 0, 0, Bit(4), "ccs", false},
      {"VIA Nano stepping 0xD: no SM3/SM4", "CentaurHauls", 0x6FD, 0, 0, 0, Bit(5), "ccs_en",
       false},
      {"ZX-C stepping 0xE: SM3/SM4", "CentaurHauls", 0x6FE, 0, 0, 0, Bit(4), "ccs", true},
      {"ZX-C stepping 0xF: enabled", "CentaurHauls", 0x6FF, 0, 0, 0, Bit(5), "ccs_en", true},
      {"ZX-C model 0x19: SM3/SM4", "CentaurHauls", 0x10690, 0, 0, 0, Bit(4), "ccs", true},
      {"ZX-C: still no SM2", "CentaurHauls", 0x6FE, 0, 0, 0, Bit(0), "sm2", false},
      {"VIA C3: leaf 1 bit 31 is not PBE", "CentaurHauls", 0x67A, Bit(31), 0, 0, 0, "pbe", false},
      {"WinChip 2: nor here", "CentaurHauls", 0x585, Bit(31), 0, 0, 0, "pbe", false},
      {"VIA Nano: PBE", "CentaurHauls", 0x6F2, Bit(31), 0, 0, 0, "pbe", true},
      {"Zhaoxin family 7: PBE", "CentaurHauls", 0x7B1, Bit(31), 0, 0, 0, "pbe", true},
      {"NSC's Cyrix GX1: bit 31 is not PBE", "Geode by NSC", 0x544, Bit(31), 0, 0, 0, "pbe", false},
      {"NSC's Cyrix GX1: Cyrix's MMX", "Geode by NSC", 0x544, 0, Bit(24), 0, 0, "cxmmx", true},
      {"NSC's Geode GX: PBE", "Geode by NSC", 0x552, Bit(31), 0, 0, 0, "pbe", true},
      {"NSC's Geode GX: no Cyrix MMX", "Geode by NSC", 0x552, 0, Bit(24), 0, 0, "cxmmx", false},
      {"Intel reserves extended bit 19", "GenuineIntel", 0x6A9, 0, Bit(19), 0, 0, "mp", false},
      {"AMD: multiprocessing capable", "AuthenticAMD", 0x662, 0, Bit(19), 0, 0, "mp", true},
      {"Intel reserves extended bit 31", "GenuineIntel", 0x6A9, 0, Bit(31), 0, 0, "3dnow", false},
      {"AMD: 3DNow!", "AuthenticAMD", 0x662, 0, Bit(31), 0, 0, "3dnow", true},
      {"Hygon: leaf 1 bit 31 is not PBE", "HygonGenuine", 0x900F02, Bit(31), 0, 0, 0, "pbe", false},
      {"an unknown vendor: no SVM", "GenuineIotel", 0x306C3, 0, 0, Bit(2), 0, "svm", false},
      {"an unknown vendor: no mp", "GenuineIotel", 0x306C3, 0, Bit(19), 0, 0, "mp", false},
      {"an unknown vendor: no Cyrix MMX", "GenuineIotel", 0x306C3, 0, Bit(24), 0, 0, "cxmmx",
       false},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Make(c.vendor, 1, 0x80000001, c.signature);
    processor.leaves[1].edx = c.leaf1Edx;
    processor.leaves[0x80000001] = {0, 0, c.extendedEcx, c.extendedEdx};
    processor.leaves[0xC0000000] = {0xC0000001, 0, 0, 0};
    processor.leaves[0xC0000001] = {0, 0, 0, c.centaurEdx};
    const Snapshot s = Fill(processor);
    EXPECT_EQ(Has(s, c.feature), c.present) << c.what;
    cpuidlib_registers raw;
    ASSERT_TRUE(SnapshotLeaf(s, 1, 0, &raw));
    EXPECT_EQ(raw.edx, c.leaf1Edx) << "the raw register stays as it was";
  }
}

// The six-flag record reads the same table: on any leaf 1 it agrees with
// the snapshot.
TEST(Snapshot, TheSixFlagRecordAgreesWithTheTable) {
  for (const uint32_t bits : {0u, ~0u, 0x55555555u, 0xAAAAAAAAu, 0x00180001u, 0x06800000u}) {
    FakeProcessor processor = Make("GenuineIntel", 1, 0);
    processor.leaves[1] = {0, 0, bits, ~bits};
    ProcessorFeatures record;
    GetProcessorFeatures(processor, &record);
    const Snapshot s = Fill(processor);
    EXPECT_EQ(record.sse42 == 1, Has(s, "sse4_2"));
    EXPECT_EQ(record.sse41 == 1, Has(s, "sse4_1"));
    EXPECT_EQ(record.sse3 == 1, Has(s, "pni"));
    EXPECT_EQ(record.sse2 == 1, Has(s, "sse2"));
    EXPECT_EQ(record.sse == 1, Has(s, "sse"));
    EXPECT_EQ(record.mmx == 1, Has(s, "mmx"));
  }
}

// The interfaces' bounds and XCR0 as the headers document them, through
// the C interface: no cache, feature name or row past the last, -1 for a
// name that is none; XCR0 known as 0 without CPUID or without XSAVE enabled
// (XGETBV would fault), unknown where the processor object cannot read it;
// AVX without XCR0's YMM state present but not usable (SDM 13.3).
TEST(CInterface, BoundsAndXcr0AsTheHeadersSayThem) {
  FakeProcessor processor = Make("GenuineIntel", 2, 0, 0x6F6);
  processor.leaves[2] = {0x00002C01, 0, 0, 0};
  processor.leaves[1].ecx = Bit(26) | Bit(27) | Bit(28);
  processor.xcr0Known = true;
  processor.xcr0 = 0x3;
  const Snapshot s = Fill(processor);
  cpuidlib_cache cache{};
  ASSERT_EQ(cpuidlib_cache_count(&s), 1);
  EXPECT_EQ(cpuidlib_get_cache(&s, 0, &cache), 1);
  EXPECT_EQ(cpuidlib_get_cache(&s, 1, &cache), 0);
  EXPECT_EQ(cpuidlib_get_cache(&s, -1, &cache), 0);
  EXPECT_FALSE(GetCache(s, CacheCount(s), &cache));
  const auto past = static_cast<cpuidlib_feature>(cpuidlib_feature_count());
  EXPECT_EQ(cpuidlib_feature_name(past), nullptr);
  EXPECT_EQ(FeatureName(past), nullptr);
  cpuidlib_feature_info info{};
  info.bit = 99;
  EXPECT_EQ(cpuidlib_get_feature_info(past, &info), 0);
  EXPECT_EQ(info.bit, 99u) << "info written past the last row";
  EXPECT_EQ(cpuidlib_get_feature_info(static_cast<cpuidlib_feature>(past - 1), &info), 1);
  EXPECT_EQ(cpuidlib_find_feature("no_such_feature"), -1);
  EXPECT_EQ(cpuidlib_find_feature(""), -1);
  EXPECT_EQ(cpuidlib_find_feature("avx"), CPUIDLIB_FEATURE_AVX);

  EXPECT_EQ(cpuidlib_has_feature(&s, CPUIDLIB_FEATURE_AVX), 1);
  EXPECT_EQ(cpuidlib_can_use_feature(&s, CPUIDLIB_FEATURE_AVX), 0);
  EXPECT_EQ(cpuidlib_get_feature_state(&s, CPUIDLIB_FEATURE_AVX), CPUIDLIB_FEATURE_NOT_ENABLED);
  uint64_t xcr0 = 0;
  EXPECT_EQ(cpuidlib_get_xcr0(&s, &xcr0), 1);
  EXPECT_EQ(xcr0, 0x3u);

  FakeProcessor withoutCpuid(0);
  withoutCpuid.xcr0 = 0x7;
  const Snapshot none = Fill(withoutCpuid);
  xcr0 = 1;
  EXPECT_EQ(cpuidlib_get_xcr0(&none, &xcr0), 1);
  EXPECT_EQ(xcr0, 0u);
  EXPECT_EQ(cpuidlib_cache_count(&none), 0);
  EXPECT_EQ(cpuidlib_get_cache(&none, 0, &cache), 0);

  FakeProcessor withoutXsave = Make("GenuineIntel", 1, 0, 0x6F6);
  withoutXsave.leaves[1].ecx = Bit(26) | Bit(28);  // XSAVE, AVX; the OS enabled none
  withoutXsave.xcr0Known = true;
  withoutXsave.xcr0 = 0x7;
  const Snapshot off = Fill(withoutXsave);
  xcr0 = 1;
  EXPECT_EQ(cpuidlib_get_xcr0(&off, &xcr0), 1);
  EXPECT_EQ(xcr0, 0u);
  EXPECT_EQ(cpuidlib_get_feature_state(&off, CPUIDLIB_FEATURE_AVX), CPUIDLIB_FEATURE_NOT_ENABLED);

  FakeProcessor unread = Make("GenuineIntel", 1, 0, 0x6F6);
  unread.leaves[1].ecx = Bit(26) | Bit(27) | Bit(28);
  unread.xcr0Known = false;
  const Snapshot unknown = Fill(unread);
  EXPECT_EQ(cpuidlib_get_xcr0(&unknown, &xcr0), 0);
  EXPECT_EQ(cpuidlib_get_feature_state(&unknown, CPUIDLIB_FEATURE_AVX),
            CPUIDLIB_FEATURE_STATE_UNKNOWN);
}

TEST(Snapshot, WithoutCpuidAsksNothingAndHasNothing) {
  FakeProcessor processor(0);
  processor.leaves[1] = {0, 0, ~0u, ~0u};
  const Snapshot s = Fill(processor);
  EXPECT_EQ(processor.cpuidCalls, 0);
  EXPECT_EQ(s.cpuid, 0u);
  for (int i = 0; i < FeatureCount(); ++i) EXPECT_FALSE(HasFeature(s, static_cast<Feature>(i)));
  EXPECT_EQ(X86_64Level(s), 0);
  EXPECT_EQ(X86_64LevelUsable(s), 0);
  EXPECT_FALSE(HypervisorPresent(s));
}

}  // namespace

}  // namespace cpuidlib
