// SPDX-License-Identifier: MIT
#include "processor_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_processor.h"
#include "extension_rows.h"
#include "json_report.h"
#include "print_report.h"
#include "summary_report.h"
#include "resource_ids.h"

namespace {

using cpuidlib::FakeProcessor;
using cpuidlib::SetBrand;
using cpuidlib::Word;

// A processor with CPUID: the vendor text, the highest basic and extended
// leaves, a brand of up to 48 bytes and leaf 1's ECX and EDX.
FakeProcessor Processor(const char* vendor, uint32_t highestBasic, uint32_t highestExtended,
                        std::string brand, uint32_t ecx, uint32_t edx) {
  FakeProcessor processor;
  processor.leaves[0] = {highestBasic, Word(vendor), Word(vendor + 8), Word(vendor + 4)};
  processor.leaves[1] = {0, 0, ecx, edx};
  processor.leaves[0x80000000] = {highestExtended, 0, 0, 0};
  SetBrand(&processor, brand);
  return processor;
}

std::vector<std::string> Texts(const ProcessorReport& report) {
  ReportRow rows[kReportRowCount];
  ReportRows(report, rows);
  std::vector<std::string> texts;
  for (const ReportRow& row : rows) texts.push_back(row.text != nullptr ? row.text : "(unset)");
  return texts;
}

// What a writer writes to a file.
template <typename Write>
std::string Written(Write write) {
  FILE* output = std::tmpfile();
  write(output);
  std::rewind(output);
  std::string written;
  for (int c; (c = std::fgetc(output)) != EOF;) written.push_back(static_cast<char>(c));
  std::fclose(output);
  return written;
}

// The texts of the value labels, in their order, for processors worked out
// by hand: the brand path with blanks to tidy, each fallback name, each
// extension on its own, none of them.
TEST(ProcessorReport, GivesEachLabelItsText) {
  const struct {
    const char* what;
    FakeProcessor processor;
    std::vector<std::string> texts;
  } cases[] = {
      {"brand with blanks, all six",
       Processor("GenuineIntel", 0x0D, 0x80000008, "   Intel(R)  Core(TM) i7   ", 0x00180001,
                 0x06800000),
       {"CPUID is supported", "GenuineIntel", "Intel(R) Core(TM) i7", "SSE4.2 Supported",
        "SSE4.1 Supported", "SSE3 Supported", "SSE2 Supported", "SSE Supported", "MMX Supported"}},
      {"highest basic leaf 3, no brand, none of the six",
       Processor("GenuineIntel", 3, 0x80000001, "", 0xFFE7FFFE, 0xF97FFFFF),
       {"CPUID is supported", "GenuineIntel", "Pentium III Processor", "SSE4.2 Not Supported",
        "SSE4.1 Not Supported", "SSE3 Not Supported", "SSE2 Not Supported", "SSE Not Supported",
        "MMX Not Supported"}},
      {"highest basic leaf 1, SSE4.1 and SSE",
       Processor("AuthenticAMD", 1, 0, "", 0x00080000, 0x02000000),
       {"CPUID is supported", "AuthenticAMD", "i486 or early Pentium Processor",
        "SSE4.2 Not Supported", "SSE4.1 Supported", "SSE3 Not Supported", "SSE2 Not Supported",
        "SSE Supported", "MMX Not Supported"}},
      {"highest basic leaf 2, SSE4.2, SSE3, SSE2 and MMX",
       Processor("CyrixInstead", 2, 0x80000001, "", 0x00100001, 0x04800000),
       {"CPUID is supported", "CyrixInstead", "Pentium Pro, II or Celeron Processor",
        "SSE4.2 Supported", "SSE4.1 Not Supported", "SSE3 Supported", "SSE2 Supported",
        "SSE Not Supported", "MMX Supported"}},
      {"an unknown generation",
       Processor("GenuineIntel", 7, 0x80000001, "", 0, 0),
       {"CPUID is supported", "GenuineIntel", "Cannot Identify x86 Processor",
        "SSE4.2 Not Supported", "SSE4.1 Not Supported", "SSE3 Not Supported", "SSE2 Not Supported",
        "SSE Not Supported", "MMX Not Supported"}},
      {"no CPUID",
       FakeProcessor(0),
       {"CPUID not supported", "(unset)", "(unset)", "(unset)", "(unset)", "(unset)", "(unset)",
        "(unset)", "(unset)"}},
  };
  for (auto c : cases) {
    ProcessorReport report;
    MakeProcessorReport(c.processor, &report);
    EXPECT_EQ(Texts(report), c.texts) << c.what;
  }
}

TEST(ProcessorReport, RowsFollowTheValueLabels) {
  ProcessorReport report{};
  ReportRow rows[kReportRowCount];
  ReportRows(report, rows);
  for (int i = 0; i < kReportRowCount; ++i) EXPECT_EQ(rows[i].valueLabel, IDC_FIRST_VALUE + i);
}

TEST(ProcessorReport, WithoutCpuidAsksNothingMore) {
  FakeProcessor withoutCpuid(0);
  ProcessorReport report;
  MakeProcessorReport(withoutCpuid, &report);
  EXPECT_FALSE(report.cpuid);
  EXPECT_EQ(withoutCpuid.cpuidCalls, 0);
}

TEST(PrintReport, WritesEveryRowEscaped) {
  FakeProcessor processor = Processor("GenuineIntel", 0x0D, 0x80000008,
                                      "A\x01"
                                      "B\\ \xff",
                                      0x00100000, 0x00800000);
  ProcessorReport report;
  MakeProcessorReport(processor, &report);
  EXPECT_EQ(Written([&](FILE* output) { WritePrintReport(output, report); }),
            "       CPUID  CPUID is supported\n"
            "Manufacturer  GenuineIntel\n"
            "Processor ID  A\\x01B\\\\ \\xff\n"
            "     SSE 4.2  SSE4.2 Supported\n"
            "     SSE 4.1  SSE4.1 Not Supported\n"
            "       SSE 3  SSE3 Not Supported\n"
            "       SSE 2  SSE2 Not Supported\n"
            "         SSE  SSE Not Supported\n"
            "         MMX  MMX Supported\n");

  FakeProcessor withoutCpuid(0);
  MakeProcessorReport(withoutCpuid, &report);
  EXPECT_EQ(Written([&](FILE* output) { WritePrintReport(output, report); }),
            "       CPUID  CPUID not supported\n"
            "Manufacturer  -\n"
            "Processor ID  -\n"
            "     SSE 4.2  -\n"
            "     SSE 4.1  -\n"
            "       SSE 3  -\n"
            "       SSE 2  -\n"
            "         SSE  -\n"
            "         MMX  -\n");
}

// A machine of that one processor.
MachineView MachineOf(cpuidlib::Processor& processor) {
  MachineView machine;
  machine.processors.resize(1);
  cpuidlib::Processor* processors[] = {&processor};
  cpuidlib::FillMachine(processors, 1, machine.processors.data());
  return machine;
}

std::string Json(cpuidlib::Processor& processor) {
  ProcessorReport report;
  MakeProcessorReport(processor, &report);
  const MachineView machine = MachineOf(processor);
  return Written([&](FILE* output) { WriteJsonReport(output, report, machine); });
}

// The keys of the first release stand first, exactly as they were; the
// snapshot's follow. Without PAE, PSE-36 or 0x80000008's sizes, 32
// physical and linear bits, as Linux's get_cpu_address_sizes has it.
TEST(JsonReport, SaysWhatTheLabelsSay) {
  FakeProcessor processor =
      Processor("GenuineIntel", 0x0D, 0x80000008, " Intel(R) Core(TM) i7", 0x00180001, 0x06800000);
  EXPECT_EQ(
      Json(processor),
      "{\"cpuid\": true, \"vendor\": \"GenuineIntel\", \"name\": \"Intel(R) Core(TM) i7\", "
      "\"features\": {\"sse4.2\": true, \"sse4.1\": true, \"sse3\": true, \"sse2\": true, "
      "\"sse\": true, \"mmx\": true}, "
      "\"signature\": {\"family\": 0, \"model\": 0, \"stepping\": 0, \"eax\": 0}, "
      "\"hypervisor\": null, \"x86_64_level\": null, \"x86_64_level_usable\": null, "
      "\"flags\": [\"mmx\", \"sse\", \"sse2\", \"pni\", \"sse4_1\", \"sse4_2\"], "
      "\"usable\": [\"mmx\", \"sse\", \"sse2\", \"pni\", \"sse4_1\", \"sse4_2\"], "
      "\"caches\": [], \"topology\": {\"packages\": 1, \"cores\": 1, \"threads_per_core\": 1, "
      "\"logical\": 1, \"cpus\": [{\"cpu\": 0, \"apic_id\": 0, \"package\": 0, \"core\": 0, "
      "\"thread\": 0, \"core_type\": null, \"microarchitecture\": null}]}, "
      "\"microarchitecture\": null, \"codename\": null, \"compiler_target\": null, "
      "\"address_sizes\": {\"physical\": 32, \"linear\": 32, \"guest_physical\": null}, "
      "\"frequencies\": {\"base_mhz\": null, \"max_mhz\": null, \"bus_mhz\": null, "
      "\"tsc_hz\": null, \"crystal_hz\": null, \"tsc_invariant\": false, \"source\": null}, "
      "\"tlbs\": null, \"sgx\": null, \"sev\": null, \"tdx\": null, \"rdt\": null, "
      "\"pt\": null, \"core_types\": [{\"core_type\": null, \"count\": 1, \"caches\": [], "
      "\"tlbs\": null, \"frequencies\": {\"base_mhz\": null, \"max_mhz\": null, "
      "\"bus_mhz\": null, \"tsc_hz\": null, \"crystal_hz\": null, \"tsc_invariant\": false, "
      "\"source\": null}}]}\n");

  processor = Processor("GenuineIntel", 0x0D, 0x80000004, "\"A\\\x01\x7f\xff\n ", 0xFFE7FFFE,
                        0xFB7FFFFF);  // only SSE of the six
  EXPECT_EQ(Json(processor).rfind(
                "{\"cpuid\": true, \"vendor\": \"GenuineIntel\", \"name\": "
                "\"\\\"A\\\\\\u0001\\u007f\\u00ff\\u000a\", "
                "\"features\": {\"sse4.2\": false, \"sse4.1\": false, \"sse3\": false, \"sse2\": "
                "false, \"sse\": true, \"mmx\": false}, \"signature\": ",
                0),
            0u);

  FakeProcessor withoutCpuid(0);
  EXPECT_EQ(Json(withoutCpuid), "{\"cpuid\": false}\n");
}

// The summary of a machine of that one processor.
std::string SummaryOf(FakeProcessor& processor) {
  ProcessorReport report;
  MakeProcessorReport(processor, &report);
  const MachineView machine = MachineOf(processor);
  return Written([&](FILE* output) { WriteSummary(output, report, machine); });
}

}  // namespace

// The summary as lscpu lays its page out, every value from one column on;
// the TSC by the SDM's rule (24 MHz x 216 / 2, Sapphire Rapids' leaf 0x15),
// none where no leaf gives it, never a guess; sizes in lscpu's units.
TEST(Summary, LaidOutAsLscpuWithTheLeavesValues) {
  FakeProcessor intel =
      Processor("GenuineIntel", 0x16, 0x80000008, "Intel(R) Xeon(R) w7-2475X", 0, 0x06800000);
  intel.leaves[1].eax = 0x000806F8;
  intel.leaves[0x15] = {2, 216, 24000000, 0};
  intel.leaves[0x16] = {2600, 4800, 100, 0};
  intel.leaves[0x80000008] = {0x00003934, 0, 0, 0};
  intel.subleaves[{4, 0}] = {0x1C004121, 0x02C0003F, 0x3F, 0};  // L1d 48 KB, 12-way
  FakeProcessor amd = Processor("AuthenticAMD", 0x10, 0x80000008, "AMD EPYC", 0, 0x06800000);
  for (FakeProcessor* processor : {&intel, &amd}) {
    const std::string page = SummaryOf(*processor);
    size_t column = std::string::npos;
    for (size_t start = 0; start < page.size();) {
      const size_t end = page.find('\n', start);
      const std::string line = page.substr(start, end - start);
      const size_t value = line.find_first_not_of(' ', line.find(':') + 1);
      if (column == std::string::npos) column = value;
      EXPECT_EQ(value, column) << line;
      start = end + 1;
    }
    const bool isIntel = processor == &intel;
    EXPECT_NE(page.find(isIntel ? "Address sizes:" : "Vendor ID:"), std::string::npos) << page;
    if (isIntel) {
      EXPECT_NE(page.find("52 bits physical, 57 bits virtual\n"), std::string::npos) << page;
      EXPECT_NE(page.find("2592.000 MHz (leaf 0x15 and its crystal)\n"), std::string::npos);
      EXPECT_NE(page.find("Base frequency:"), std::string::npos);
      EXPECT_NE(page.find("48 KiB (1 instance)\n"), std::string::npos) << page;
    } else {
      EXPECT_NE(page.find("TSC frequency:"), std::string::npos);
      EXPECT_NE(page.find("not given by CPUID\n"), std::string::npos) << page;
      EXPECT_EQ(page.find("Base frequency:"), std::string::npos) << page;
    }
  }
}

// A cache whose size the record cannot hold is unknown, as --caches shows
// it: an L3 of 0x3FFF x 512 KB from 0x80000006 EDX[31:18] (AMD's unit) is
// 8 GiB, past the 32 bits of a cache's size; never "0 B".
TEST(Summary, CacheOfUnknownSize) {
  FakeProcessor amd = Processor("AuthenticAMD", 0x10, 0x80000008, "AMD EPYC", 0, 0x06800000);
  amd.leaves[0x80000006] = {0, 0, 0x02006140, 0xFFFC6140};
  const std::string page = SummaryOf(amd);
  EXPECT_NE(page.find("L2 cache:"), std::string::npos) << page;
  EXPECT_NE(page.find("L3 cache:"), std::string::npos) << page;
  EXPECT_EQ(page.find(" 0 B"), std::string::npos) << page;
}

// lscpu shows one "Virtualization:" line, AMD-V where the flags hold svm
// and else VT-x where they hold vmx (util-linux's lscpu-cputype.c), even
// for a processor that sets both bits (leaf 1 ECX bit 5, 0x80000001 ECX
// bit 2).
TEST(Summary, OneVirtualizationLine) {
  FakeProcessor both = Processor("AuthenticAMD", 0x10, 0x80000008, "AMD EPYC", 1u << 5, 0);
  both.leaves[0x80000001] = {0, 0, 1u << 2, 0};
  const std::string page = SummaryOf(both);
  const size_t first = page.find("Virtualization:");
  ASSERT_NE(first, std::string::npos) << page;
  EXPECT_EQ(page.find("Virtualization:", first + 1), std::string::npos) << page;
  EXPECT_NE(page.find("AMD-V\n", first), std::string::npos) << page;
}

// Frequencies rounded to the kHz as a whole: 2,999,999,600 Hz is
// 2999.9996 MHz, so "3000.000 MHz", the carry reaching the MHz.
TEST(Summary, FrequencyRoundsIntoTheMegahertz) {
  FakeProcessor intel = Processor("GenuineIntel", 0x15, 0x80000008, "Intel", 0, 0);
  intel.leaves[1].eax = 0x000806F8;
  intel.leaves[0x15] = {1, 1, 2999999600u, 0};
  const std::string page = SummaryOf(intel);
  EXPECT_NE(page.find("3000.000 MHz (leaf 0x15 and its crystal)\n"), std::string::npos) << page;
}
