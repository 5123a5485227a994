// SPDX-License-Identifier: MIT
#include <cpuid_library/snapshot.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_processor.h"

namespace cpuidlib {

namespace {

constexpr uint32_t Bit(int n) { return uint32_t{1} << n; }

std::string Text(const char* name) { return name != nullptr ? name : "(null)"; }

FakeProcessor Make(const char* vendor, uint32_t signature, const char* brand = nullptr) {
  FakeProcessor processor;
  processor.leaves[0] = {0x1A, Word(vendor), Word(vendor + 8), Word(vendor + 4)};
  processor.leaves[1] = {signature, 0, 0, 0};
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  if (brand != nullptr) SetBrand(&processor, brand);
  return processor;
}

Snapshot Fill(Processor& processor) {
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  return snapshot;
}

std::string Describe(const IdentityInfo& row) {
  return Text(row.codename) + "/" + Text(row.microarchitecture) + " family " +
         std::to_string(row.family_first) + " model " + std::to_string(row.model_first) + "-" +
         std::to_string(row.model_last) + " stepping " + std::to_string(row.stepping_first) + "-" +
         std::to_string(row.stepping_last) + " brand " + Text(row.brand);
}

struct Span {
  uint32_t first, last;
  bool Apart(const Span& o) const { return last < o.first || o.last < first; }
  bool Within(const Span& o) const { return first >= o.first && last <= o.last; }
};

std::vector<Span> Spans(const IdentityInfo& r) {
  const uint32_t type = r.core_type == CPUIDLIB_ANY_CORE_TYPE ? 0 : r.core_type;
  const uint32_t typeLast = r.core_type == CPUIDLIB_ANY_CORE_TYPE ? 0xFF : r.core_type;
  return {{r.family_first, r.family_last},
          {r.model_first, r.model_last},
          {r.stepping_first, r.stepping_last},
          {r.cores_first, r.cores_last},
          {r.l2_kilobytes_first, r.l2_kilobytes_last},
          {type, typeLast}};
}

// Whether every processor b matches, a matches too. A brand pattern is a
// model number: a brand string holds two only where one holds the other.
bool Within(const IdentityInfo& b, const IdentityInfo& a) {
  const std::vector<Span> sa = Spans(a), sb = Spans(b);
  for (size_t i = 0; i < sa.size(); ++i) {
    if (!sb[i].Within(sa[i])) return false;
  }
  return (b.vendors & ~a.vendors) == 0 &&
         (a.brand == nullptr || (b.brand != nullptr && std::strstr(b.brand, a.brand)));
}

bool Apart(const IdentityInfo& a, const IdentityInfo& b) {
  const std::vector<Span> sa = Spans(a), sb = Spans(b);
  for (size_t i = 0; i < sa.size(); ++i) {
    if (sa[i].Apart(sb[i])) return true;
  }
  return (a.vendors & b.vendors) == 0 ||
         (a.brand != nullptr && b.brand != nullptr && !std::strstr(a.brand, b.brand) &&
          !std::strstr(b.brand, a.brand));
}

// Any two rows of the exported table are apart or one lies strictly within
// the other, so the rows that match a processor nest and the most specific
// one is unique, whatever the rows' order.
TEST(IdentityTable, RowsAreApartOrNestedSoNoTwoTie) {
  std::vector<IdentityInfo> rows(static_cast<size_t>(IdentityCount()));
  for (size_t i = 0; i < rows.size(); ++i)
    ASSERT_TRUE(GetIdentityInfo(static_cast<int>(i), &rows[i]));
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (Apart(rows[i], rows[j])) continue;
      EXPECT_NE(Within(rows[i], rows[j]), Within(rows[j], rows[i]))
          << Describe(rows[i]) << " and " << Describe(rows[j]);
    }
  }
}

// Signatures that name several designs, told apart by the brand string's
// model number as Intel and AMD name those products (ark.intel.com's
// "Products formerly ...", AMD's product pages), by the stepping (Linux's
// intel-family.h), the core count or the L2 size; and models the table
// does not hold, which stay unnamed.
TEST(Identity, AmbiguousSignaturesByTheirTieBreakers) {
  const struct {
    const char* vendor;
    uint32_t signature;
    const char* brand;
    const char* microarchitecture;
    const char* codename;
  } cases[] = {
      {"GenuineIntel", 0x906E9, "Intel(R) Core(TM) i7-7700K CPU @ 4.20GHz", "Skylake", "Kaby Lake"},
      {"GenuineIntel", 0x906E9, "Intel(R) Core(TM) i7-8705G CPU @ 3.10GHz", "Skylake",
       "Kaby Lake-G"},
      {"GenuineIntel", 0x906E9, "Intel(R) Core(TM) i7-7740X CPU @ 4.30GHz", "Skylake",
       "Kaby Lake-X"},
      {"GenuineIntel", 0x906EA, "Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz", "Skylake",
       "Coffee Lake"},
      {"GenuineIntel", 0x806EC, "Intel(R) Core(TM) i7-8665U CPU @ 1.90GHz", "Skylake",
       "Whiskey Lake"},
      {"GenuineIntel", 0x806EC, "Intel(R) Core(TM) i5-10210U CPU @ 1.60GHz", "Skylake",
       "Comet Lake"},
      {"GenuineIntel", 0x806EC, "Intel(R) Core(TM) i5-10210Y CPU @ 1.00GHz", "Skylake",
       "Amber Lake"},
      {"GenuineIntel", 0x806EA, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", "Skylake",
       "Kaby Lake R"},
      {"GenuineIntel", 0x806EA, "Intel(R) Core(TM) i5-8259U CPU @ 2.30GHz", "Skylake",
       "Coffee Lake"},
      {"GenuineIntel", 0x50654, "Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz", "Skylake",
       "Skylake-SP"},
      {"GenuineIntel", 0x50654, "Intel(R) Core(TM) i9-7900X CPU @ 3.30GHz", "Skylake", "Skylake-X"},
      {"GenuineIntel", 0x50657, "Intel(R) Xeon(R) Gold 6230 CPU @ 2.10GHz", "Skylake",
       "Cascade Lake"},
      {"GenuineIntel", 0x5065B, "Intel(R) Xeon(R) Gold 6348H CPU @ 2.30GHz", "Skylake",
       "Cooper Lake"},
      {"AuthenticAMD", 0x800F11, "AMD EPYC 7601 32-Core Processor", "Zen", "Naples"},
      {"AuthenticAMD", 0x800F11, "AMD Ryzen 7 1800X Eight-Core Processor", "Zen", "Summit Ridge"},
      {"AuthenticAMD", 0x800F11, "AMD Ryzen Threadripper 1950X 16-Core Processor", "Zen",
       "Whitehaven"},
      {"CentaurHauls", 0x6F2, "VIA Nano processor L2200@1600MHz", "Isaiah", "CNA"},
      {"CentaurHauls", 0x6FE, "ZHAOXIN KaiXian ZX-C+ C4580@2.0GHz", "ZhangJiang", "ZX-C"},
      {"GenuineIntel", 0xF06F0, "Intel(R) Core(TM) future", nullptr, nullptr},
      {"AuthenticAMD", 0xC00F00, "AMD future", nullptr, nullptr},
      {"HygonGenuine", 0x900F00, "Hygon C86 3185 8-core Processor", "Dhyana", nullptr},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Make(c.vendor, c.signature, c.brand);
    const Snapshot snapshot = Fill(processor);
    EXPECT_EQ(Text(Microarchitecture(snapshot)), Text(c.microarchitecture)) << c.brand;
    EXPECT_EQ(Text(Codename(snapshot)), Text(c.codename)) << c.brand;
  }
}

TEST(Identity, TheCoreCountAndTheL2TellDiesOfOneSignatureApart) {
  // Pentium 4 (Cedar Mill) and Pentium D 900 (Presler): leaf 4's cores.
  for (uint32_t cores : {1u, 2u}) {
    FakeProcessor processor = Make("GenuineIntel", 0xF65);
    processor.leaves[0].eax = 6;
    processor.subleaves[{4, 0}] = {((cores - 1) << 26) | (1 << 5) | 1, 0, 0, 0};
    EXPECT_EQ(Text(Codename(Fill(processor))), cores == 1 ? "Cedar Mill" : "Presler");
  }
  // Athlon XP (Thoroughbred) and Duron (Applebred): 0x80000006's L2 size.
  for (uint32_t kilobytes : {64u, 256u}) {
    FakeProcessor processor = Make("AuthenticAMD", 0x681);
    processor.leaves[0].eax = 1;
    processor.leaves[0x80000000].eax = 0x80000006;
    processor.leaves[0x80000006] = {0, 0, (kilobytes << 16) | (0x8 << 12) | 64, 0};
    EXPECT_EQ(Text(Codename(Fill(processor))), kilobytes == 64 ? "Applebred" : "Thoroughbred");
  }
}

// Alder Lake-S: leaf 7's hybrid bit, and leaf 0x1A's core type for each
// logical processor (Intel's SDM: 0x40 Core, 0x20 Atom).
TEST(Identity, EachCoreTypeOfAHybridProcessorHasItsOwnMicroarchitecture) {
  const struct {
    uint32_t coreType;
    const char* microarchitecture;
  } cases[] = {{0x40, "Golden Cove"}, {0x20, "Gracemont"}, {0, nullptr}};
  for (const auto& c : cases) {
    FakeProcessor processor = Make("GenuineIntel", 0x90672);
    processor.leaves[7] = {0, 0, 0, Bit(15)};
    processor.leaves[0x1A] = {c.coreType << 24, 0, 0, 0};
    const Snapshot snapshot = Fill(processor);
    EXPECT_EQ(Text(Microarchitecture(snapshot)), Text(c.microarchitecture));
    EXPECT_EQ(Text(Codename(snapshot)), "Alder Lake");
  }
}

// With the features alone (no caches, no topology), the brand string and
// leaf 4's core count are asked only for a signature whose rows tell designs
// apart by them: Kaby Lake-G by its model number, Presler by its cores and
// Dempsey by both.
TEST(Identity, ReadsTheBrandAndTheCoreCountOnlyWhereARowAsks) {
  const struct {
    uint32_t signature;
    bool brand, cores;
  } cases[] = {{0x306A9, false, false}, {0x906E9, true, false}, {0xF65, true, true}};
  for (const auto& c : cases) {
    FakeProcessor processor = Make("GenuineIntel", c.signature, "Intel(R) Core(TM) i7");
    Snapshot snapshot;
    FillSnapshot(processor, &snapshot, CPUIDLIB_PART_FEATURES);
    bool brand = false, cores = false;
    for (const auto& leaf : processor.asked) {
      brand = brand || leaf.first == 0x80000002;
      cores = cores || leaf.first == 4;
    }
    EXPECT_EQ(brand, c.brand) << std::hex << c.signature;
    EXPECT_EQ(cores, c.cores) << std::hex << c.signature;
  }
}

// A Sapphire Rapids with every instruction set of GCC's sapphirerapids
// that the compiler emits on its own; what the OS enables (XCR0) or a
// hypervisor shows decides which target of its line it may use.
FakeProcessor SapphireRapids() {
  FakeProcessor processor = Make("GenuineIntel", 0x806F8);
  processor.leaves[1].ecx = Bit(0) | Bit(9) | Bit(12) | Bit(13) | Bit(19) | Bit(20) | Bit(22) |
                            Bit(23) | Bit(26) | Bit(27) | Bit(28) | Bit(29);
  processor.leaves[1].edx = Bit(0) | Bit(8) | Bit(15) | Bit(23) | Bit(24) | Bit(25) | Bit(26);
  processor.leaves[7] = {
      1, Bit(3) | Bit(5) | Bit(8) | Bit(16) | Bit(17) | Bit(21) | Bit(28) | Bit(30) | Bit(31),
      Bit(1) | Bit(6) | Bit(8) | Bit(11) | Bit(12) | Bit(14), Bit(23)};
  processor.subleaves[{7, 1}] = {Bit(4) | Bit(5), 0, 0, 0};
  processor.leaves[0x80000001] = {0, 0, Bit(0) | Bit(5), Bit(29)};
  return processor;
}

TEST(CompilerTarget, TheNearestTargetWhoseInstructionSetsAreAllUsable) {
  const struct {
    const char* what;
    bool xcr0Known;
    uint64_t xcr0;
    bool hideFp16;
    const char* target;
  } cases[] = {
      {"every state enabled", true, 0xE7, false, "sapphirerapids"},
      {"a dump without XCR0", false, 0, false, "sapphirerapids"},
      {"a hypervisor hides AVX512-FP16", true, 0xE7, true, "icelake-server"},
      {"the OS did not enable the AVX-512 state", true, 0x07, false, "skylake"},
      {"the OS did not enable AVX", true, 0x03, false, "westmere"},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = SapphireRapids();
    processor.xcr0Known = c.xcr0Known;
    processor.xcr0 = c.xcr0;
    if (c.hideFp16) processor.leaves[7].edx &= ~Bit(23);
    const Snapshot snapshot = Fill(processor);
    EXPECT_EQ(Text(Codename(snapshot)), "Sapphire Rapids");
    EXPECT_EQ(Text(CompilerTarget(snapshot)), c.target) << c.what;
  }
}

// An Athlon 64 (Brisbane) whose 3DNow! a hypervisor hides, as qemu's
// qemu64 model does: no 64-bit target of its line fits, and a 32-bit one
// (athlon-xp, k6) is no answer for it, so its x86-64 level is.
TEST(CompilerTarget, ALineOfLongModeEndsAtItsX86_64Level) {
  for (bool threeDNow : {true, false}) {
    FakeProcessor processor = Make("AuthenticAMD", 0x60FB1);
    processor.leaves[1].ecx = Bit(0);
    processor.leaves[1].edx = Bit(0) | Bit(8) | Bit(15) | Bit(23) | Bit(24) | Bit(25) | Bit(26);
    processor.leaves[0x80000001] = {0, 0, 0, Bit(29) | (threeDNow ? Bit(30) | Bit(31) : 0)};
    EXPECT_EQ(Text(CompilerTarget(Fill(processor))), threeDNow ? "k8-sse3" : "x86-64");
  }
}

// A processor the table does not hold gets no names, and the x86-64 level
// it may use as its target (the psABI's levels); without long mode, none.
TEST(CompilerTarget, AnUnknownProcessorGetsItsUsableLevel) {
  FakeProcessor processor = Make("GenuineIntel", 0xF06F0);
  processor.leaves[1].edx = Bit(0) | Bit(8) | Bit(15) | Bit(23) | Bit(24) | Bit(25) | Bit(26);
  processor.leaves[0x80000001] = {0, 0, 0, Bit(29)};
  EXPECT_EQ(Text(CompilerTarget(Fill(processor))), "x86-64");
  processor.leaves[0x80000001] = {0, 0, 0, 0};
  EXPECT_EQ(Text(CompilerTarget(Fill(processor))), "(null)");
}

TEST(IdentityInfo, TheExportedTableHoldsTheRowsAndNoMore) {
  bool alderLakeN = false;
  for (int i = 0; i < IdentityCount(); ++i) {
    IdentityInfo info;
    ASSERT_TRUE(GetIdentityInfo(i, &info));
    alderLakeN = alderLakeN || (info.vendors == CPUIDLIB_VENDOR_INTEL && info.family_first == 6 &&
                                info.model_first == 0xBE && Text(info.codename) == "Alder Lake-N");
  }
  EXPECT_TRUE(alderLakeN);
  IdentityInfo info;
  EXPECT_FALSE(GetIdentityInfo(IdentityCount(), &info));
  EXPECT_FALSE(GetIdentityInfo(-1, &info));
}

}  // namespace

}  // namespace cpuidlib
