// SPDX-License-Identifier: MIT
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/processor_id.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fake_processor.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kIdFlag = 0x00200000;

TEST(IsCpuidSupported, AnswersWhetherTheIdFlagToggles) {
  FakeProcessor withCpuid(kIdFlag);
  EXPECT_EQ(IsCpuidSupported(withCpuid), 1);

  FakeProcessor withoutCpuid(0);
  EXPECT_EQ(IsCpuidSupported(withoutCpuid), 0);

  FakeProcessor otherBitsOnly(~kIdFlag);
  EXPECT_EQ(IsCpuidSupported(otherBitsOnly), 0);

  EXPECT_EQ(withCpuid.cpuidCalls + withoutCpuid.cpuidCalls, 0);
}

// A processor whose arithmetic flags (carry, parity, adjust, zero, sign,
// overflow) read differently each time, as the compiler's own instructions
// between two reads of the real register change them.
class ArithmeticFlagsChange final : public Processor {
 public:
  explicit ArithmeticFlagsChange(uint32_t toggleable) : processor_(toggleable) {}

  uint32_t ReadFlags() override {
    arithmetic_ ^= 0x000008D5;
    return processor_.ReadFlags() ^ arithmetic_;
  }
  void WriteFlags(uint32_t flags) override { processor_.WriteFlags(flags); }
  CpuidRegisters Cpuid(uint32_t leaf) override { return processor_.Cpuid(leaf); }

 private:
  FakeProcessor processor_;
  uint32_t arithmetic_ = 0;
};

TEST(IsCpuidSupported, OnlyTheIdFlagDecidesWhileArithmeticFlagsChange) {
  ArithmeticFlagsChange withCpuid(kIdFlag);
  EXPECT_EQ(IsCpuidSupported(withCpuid), 1);

  ArithmeticFlagsChange withoutCpuid(0);
  EXPECT_EQ(IsCpuidSupported(withoutCpuid), 0);
}

TEST(IsCpuidSupported, LeavesTheFlagsAsTheyWere) {
  FakeProcessor processor;
  const uint32_t before = processor.ReadFlags();
  IsCpuidSupported(processor);
  EXPECT_EQ(processor.ReadFlags(), before);
}

// A caller may have set the ID flag already: it still toggles, back to set.
TEST(IsCpuidSupported, TogglesAnIdFlagThatIsSetOnEntry) {
  FakeProcessor processor(kIdFlag);
  processor.WriteFlags(processor.ReadFlags() | kIdFlag);
  const uint32_t before = processor.ReadFlags();
  ASSERT_NE(before & kIdFlag, 0u);
  EXPECT_EQ(IsCpuidSupported(processor), 1);
  EXPECT_EQ(processor.ReadFlags(), before);
}

TEST(GetProcessorVendor, WritesExactlySixteenBytesAndReturnsTheBuffer) {
  FakeProcessor processor;
  processor.leaves[0] = {0x16, Word("Auth"), Word("cAMD"), Word("enti")};
  char buffer[20];
  std::memset(buffer, 0x5A, sizeof buffer);

  EXPECT_EQ(GetProcessorVendor(processor, buffer), buffer);

  EXPECT_EQ(std::string(buffer, 17), std::string("AuthenticAMD\0\0\0\0\x5A", 17));
}

struct BrandRangeCase {
  uint32_t highestExtendedLeaf;
  bool brandPath;
};

void PrintTo(const BrandRangeCase& c, std::ostream* out) {
  *out << std::hex << "0x" << c.highestExtendedLeaf;
}

class BrandRangeTest : public ::testing::TestWithParam<BrandRangeCase> {};

TEST_P(BrandRangeTest, TakesTheBrandPathOnlyForAValidExtendedRange) {
  FakeProcessor processor;
  processor.leaves[0] = {3, 0, 0, 0};
  processor.leaves[0x80000000] = {GetParam().highestExtendedLeaf, 0, 0, 0};
  SetBrand(&processor, "       Intel(R) Pentium(R) 4 CPU 2.40GHz\0\0\0\0\0\0\0\0");
  char buffer[64];
  std::memset(buffer, 0x5A, sizeof buffer);

  GetProcessorBrand(processor, buffer);

  if (GetParam().brandPath) {
    EXPECT_STREQ(buffer, "       Intel(R) Pentium(R) 4 CPU 2.40GHz");
    EXPECT_EQ(std::string(buffer + 40, 12), std::string(12, '\0'));
    EXPECT_EQ(buffer[52], 0x5A) << "more than 52 bytes written";
  } else {
    EXPECT_STREQ(buffer, "Pentium III Processor");
    EXPECT_EQ(buffer[22], 0x5A) << "more than the name and its terminator written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Borders, BrandRangeTest,
    ::testing::Values(BrandRangeCase{0x00000000, false}, BrandRangeCase{0x00000002, false},
                      BrandRangeCase{0x7FFFFFFF, false}, BrandRangeCase{0x80000000, false},
                      BrandRangeCase{0x80000003, false}, BrandRangeCase{0x80000004, true},
                      BrandRangeCase{0x80000005, true}, BrandRangeCase{0x80000008, true},
                      BrandRangeCase{0x80000022, true}, BrandRangeCase{0x8000FFFF, true},
                      BrandRangeCase{0x80010000, false}, BrandRangeCase{0xFFFFFFFF, false}));

struct FallbackCase {
  uint32_t highestBasicLeaf;
  const char* name;
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.highestBasicLeaf; }

class FallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTest, NamesTheGenerationByTheHighestBasicLeaf) {
  FakeProcessor processor;
  processor.leaves[0] = {GetParam().highestBasicLeaf, 0, 0, 0};
  processor.leaves[0x80000000] = {GetParam().highestBasicLeaf, 0, 0, 0};
  char buffer[64];
  GetProcessorBrand(processor, buffer);
  EXPECT_STREQ(buffer, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, FallbackTest,
                         ::testing::Values(FallbackCase{0, "Cannot Identify x86 Processor"},
                                           FallbackCase{1, "i486 or early Pentium Processor"},
                                           FallbackCase{2, "Pentium Pro, II or Celeron Processor"},
                                           FallbackCase{3, "Pentium III Processor"},
                                           FallbackCase{4, "Cannot Identify x86 Processor"},
                                           FallbackCase{0x16, "Cannot Identify x86 Processor"}));

TEST(GetProcessorBrand, FullFortyEightBytesAreTerminatedByTheZeroWord) {
  FakeProcessor processor;
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  SetBrand(&processor, "0123456789abcdef0123456789ABCDEF0123456789abcdef");
  char buffer[52];
  std::memset(buffer, 0x5A, sizeof buffer);
  GetProcessorBrand(processor, buffer);
  EXPECT_EQ(std::strlen(buffer), 48u);
  EXPECT_EQ(std::string(buffer + 48, 4), std::string(4, '\0'));
}

TEST(GetProcessorBrand, AZeroInsideEndsTheTextButLaterBytesAreStored) {
  FakeProcessor processor;
  processor.leaves[0x80000000] = {0x80000004, 0, 0, 0};
  SetBrand(&processor, "VIA Ezra\0\0\0\0\0\0\0\0later bytes stay\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0");
  char buffer[52];
  GetProcessorBrand(processor, buffer);
  EXPECT_STREQ(buffer, "VIA Ezra");
  EXPECT_STREQ(buffer + 16, "later bytes stay");
}

struct FeatureCase {
  uint32_t ecx;
  uint32_t edx;
  ProcessorFeatures expected;
};

void PrintTo(const FeatureCase& c, std::ostream* out) {
  *out << std::hex << "ecx=0x" << c.ecx << " edx=0x" << c.edx;
}

class FeatureTest : public ::testing::TestWithParam<FeatureCase> {};

TEST_P(FeatureTest, EachFieldIsExactlyZeroOrOne) {
  FakeProcessor processor;
  processor.leaves[1] = {0, 0, GetParam().ecx, GetParam().edx};
  ProcessorFeatures features;
  std::memset(&features, 0x5A, sizeof features);
  GetProcessorFeatures(processor, &features);
  const ProcessorFeatures& e = GetParam().expected;
  EXPECT_EQ(features.sse42, e.sse42);
  EXPECT_EQ(features.sse41, e.sse41);
  EXPECT_EQ(features.sse3, e.sse3);
  EXPECT_EQ(features.sse2, e.sse2);
  EXPECT_EQ(features.sse, e.sse);
  EXPECT_EQ(features.mmx, e.mmx);
}

INSTANTIATE_TEST_SUITE_P(Bits, FeatureTest,
                         ::testing::Values(FeatureCase{0, 0, {0, 0, 0, 0, 0, 0}},
                                           FeatureCase{0x00100000, 0, {1, 0, 0, 0, 0, 0}},
                                           FeatureCase{0x00080000, 0, {0, 1, 0, 0, 0, 0}},
                                           FeatureCase{0x00000001, 0, {0, 0, 1, 0, 0, 0}},
                                           FeatureCase{0, 0x04000000, {0, 0, 0, 1, 0, 0}},
                                           FeatureCase{0, 0x02000000, {0, 0, 0, 0, 1, 0}},
                                           FeatureCase{0, 0x00800000, {0, 0, 0, 0, 0, 1}},
                                           FeatureCase{0xFFE7FFFE, 0xF97FFFFF, {0, 0, 0, 0, 0, 0}},
                                           FeatureCase{
                                               0xFFFFFFFF, 0xFFFFFFFF, {1, 1, 1, 1, 1, 1}}));

// The C interface's text routines answer as the C++ ones: the length copied,
// the text tidied in place.
TEST(CInterface, TextRoutinesGiveTheirResults) {
  char buffer[16];
  EXPECT_EQ(cpuidlib_copy_string("MMX", buffer), 3);
  EXPECT_STREQ(buffer, "MMX");
  EXPECT_EQ(cpuidlib_copy_string("", buffer), 0);
  EXPECT_STREQ(buffer, "");
  char text[] = " \t a \t b  ";
  EXPECT_EQ(cpuidlib_collapse_whitespace(text), text);
  EXPECT_STREQ(text, "a b");
}

}  // namespace

}  // namespace cpuidlib
