// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <cpuid_library/dump_reader.h>
#include <cpuid_library/processor_id.h>
#include <cpuid_library/text_util.h>

namespace cpuidlib {

namespace {

struct DumpCase {
  const char* file;
  const char* vendor;
  const char* name;            // after collapsing whitespace
  ProcessorFeatures features;  // sse42, sse41, sse3, sse2, sse, mmx
};

void PrintTo(const DumpCase& c, std::ostream* out) { *out << c.file; }

class RecordedDumpTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(RecordedDumpTest, GivesTheVendorNameAndFlagsOfTheRecordedProcessor) {
  const DumpCase& c = GetParam();
  RecordedProcessor processor;
  std::string error;
  ASSERT_TRUE(LoadDump(std::string(CPUID_DUMP_DIR) + "/" + c.file, &processor, &error)) << error;

  EXPECT_EQ(IsCpuidSupported(processor), 1);
  char buffer[128];
  EXPECT_STREQ(GetProcessorVendor(processor, buffer), c.vendor);
  GetProcessorBrand(processor, buffer);
  EXPECT_STREQ(CollapseWhitespace(buffer), c.name);
  ProcessorFeatures f;
  GetProcessorFeatures(processor, &f);
  const ProcessorFeatures& e = c.features;
  EXPECT_EQ((std::array<uint32_t, 6>{f.sse42, f.sse41, f.sse3, f.sse2, f.sse, f.mmx}),
            (std::array<uint32_t, 6>{e.sse42, e.sse41, e.sse3, e.sse2, e.sse, e.mmx}));
}

INSTANTIATE_TEST_SUITE_P(
    RecordedDumps, RecordedDumpTest,
    ::testing::Values(
        DumpCase{"AuthenticAMD0000562_K6_CPUID.txt",
                 "AuthenticAMD",
                 "AMD-K6tm w/ multimedia extensions",
                 {0, 0, 0, 0, 0, 1}},
        DumpCase{"AuthenticAMD0000612_K7_Argon_CPUID.txt",
                 "AuthenticAMD",
                 "AMD-K7(tm) Processor",
                 {0, 0, 0, 0, 0, 1}},
        DumpCase{"AuthenticAMD0000662_K7_Palomino_CPUID.txt",
                 "AuthenticAMD",
                 "Athlon XP (Palomin\x7f?00+",
                 {0, 0, 0, 0, 1, 1}},
        DumpCase{"AuthenticAMD0500F20_K14_Bobcat_CPUID.txt",
                 "AuthenticAMD",
                 "AMD E-450 APU with Radeon(tm) HD Graphics",
                 {0, 0, 1, 1, 1, 1}},
        DumpCase{"AuthenticAMD0810F10_K17_Zen_CPUID.txt",
                 "AuthenticAMD",
                 "AMD Ryzen 5 2500U with Radeon Vega Mobile Gfx",
                 {1, 1, 1, 1, 1, 1}},
        DumpCase{"CentaurHauls000067A_C5C_Ezra_CPUID.txt",
                 "CentaurHauls",
                 "VIA Ezra",
                 {0, 0, 0, 0, 0, 1}},
        DumpCase{"CyrixInstead0000520_6x86_CPUID.txt",
                 "CyrixInstead",
                 "i486 or early Pentium Processor",
                 {0, 0, 0, 0, 0, 0}},
        DumpCase{"GenuineIntel0000480_486_CPUID.txt",
                 "GenuineIntel",
                 "i486 or early Pentium Processor",
                 {0, 0, 0, 0, 0, 0}},
        DumpCase{
            "GenuineIntel0000590_Clanton_03_CPUID.txt", "GenuineIntel", "", {0, 0, 0, 0, 0, 0}},
        DumpCase{"GenuineIntel0000633_P2_Klamath_CPUID.txt",
                 "GenuineIntel",
                 "Pentium Pro, II or Celeron Processor",
                 {0, 0, 0, 0, 0, 1}},
        DumpCase{"GenuineIntel0000673_P3_Katmai_CPUID.txt",
                 "GenuineIntel",
                 "Pentium III Processor",
                 {0, 0, 0, 0, 1, 1}},
        DumpCase{"GenuineIntel0000F24_P4_Northwood_CPUID.txt",
                 "GenuineIntel",
                 "Intel(R) Pentium(R) 4 CPU 1.60GHz",
                 {0, 0, 0, 1, 1, 1}},
        DumpCase{"GenuineIntel0000F34_P4_Prescott_CPUID.txt",
                 "GenuineIntel",
                 "Intel(R) Pentium(R) 4 CPU 3.00GHz",
                 {0, 0, 1, 1, 1, 1}},
        DumpCase{"GenuineIntel00306A9_IvyBridge_CPUID.txt",
                 "GenuineIntel",
                 "Intel(R) Core(TM) i7-3770K CPU @ 3.50GHz",
                 {1, 1, 1, 1, 1, 1}},
        DumpCase{"GenuineIotel00306C3_Haswell_CPUID5.txt",
                 "GenuineIotel",
                 "Intel(R) Xeon(R) CPU E3-1231 v3 @ 3.40GHz",
                 {1, 1, 1, 1, 1, 1}},
        DumpCase{"Genuine__RDC0000586_RDC_CPUID.txt",
                 "Genuine  RDC",
                 "i486 or early Pentium Processor",
                 {0, 0, 0, 0, 0, 1}},
        DumpCase{"libcpuid-mobile-pentium-4-m.raw.txt",
                 "GenuineIntel",
                 "Mobile Intel(R) Pentium(R) 4 - M CPU 2.20GHz",
                 {0, 0, 0, 1, 1, 1}},
        DumpCase{"host-epyc-kvm.cpuid-r.txt", "AuthenticAMD", "AMD EPYC", {1, 1, 1, 1, 1, 1}}));

}  // namespace

}  // namespace cpuidlib
