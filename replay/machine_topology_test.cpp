// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <cpuid_library/dump_reader.h>
#include <cpuid_library/machine.h>
#include <cpuid_library/recorded_machine.h>

namespace cpuidlib {
namespace {

// What the reporting program wrote of each logical processor: its
// "allcpu: Package P / Core C / Thread T: Valid[, Virtual][, AMD P-Core]"
// line and its comment on leaf 0x1A ("[Core]", "[Atom]").
struct Reported {
  int package = -1, core = -1, thread = -1;
  int coreType = -1;  // a CPUIDLIB_CORE_* where the report says one
};

std::vector<Reported> ReportedProcessors(const std::string& path) {
  std::ifstream in(path);
  const std::regex block(R"(^------\[ (CPUID Registers / )?Logical CPU #\d+ \]------)");
  const std::regex allcpu(R"(^allcpu: Package (\d+) / Core (\d+) / Thread (\d+): (.*))");
  std::vector<Reported> reported;
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_search(line, block)) {
      reported.emplace_back();
    } else if (!reported.empty() && std::regex_search(line, match, allcpu)) {
      Reported& r = reported.back();
      r.package = std::stoi(match[1]);
      r.core = std::stoi(match[2]);
      r.thread = std::stoi(match[3]);
      const std::string flags = match[4];
      if (flags.find("P-Core") != std::string::npos) r.coreType = CPUIDLIB_CORE_PERFORMANCE;
      if (flags.find("E-Core") != std::string::npos) r.coreType = CPUIDLIB_CORE_EFFICIENT;
    } else if (!reported.empty() && line.rfind("CPUID 0000001A", 0) == 0) {
      Reported& r = reported.back();
      if (line.find("[Core]") != std::string::npos) r.coreType = CPUIDLIB_CORE_PERFORMANCE;
      if (line.find("[Atom]") != std::string::npos) r.coreType = CPUIDLIB_CORE_EFFICIENT;
      if (line.find("[Unknown]") != std::string::npos) r.coreType = CPUIDLIB_CORE_NOT_SAID;
    }
  }
  // The MSR blocks come after the CPUID ones and hold no allcpu line.
  while (!reported.empty() && reported.back().package < 0) reported.pop_back();
  return reported;
}

// Each processor's package, core (counted within its package, as the
// reports count) and thread against the report's allcpu line (the reports
// whose allcpu lines say only "Valid" are left out), and its core
// type against the report's reading of leaf 0x1A or its P-Core and E-Core.
// Where the report and CPUID part, and why the library reads CPUID.
const std::map<std::string, std::string> kExplained = {
    {"GenuineIotel00306C3_Haswell_CPUID5.txt",
     "a virtual machine without leaf 4 or 0xB whose leaf 1 counts 16 logical processors a "
     "package: its 8 lie in one package, as Linux reads them; AIDA64 puts two in each of four"},
    {"HygonGenuine0900F02_Hygon_CPUID.txt",
     "0x8000001E gives two threads a core (EBX[15:8] = 1) and APIC ids 2n and 2n + 1 the same "
     "core id (EBX[7:0]): 8 cores of 2 threads; AIDA64 counts each thread a core"},
};

TEST(MachineTopology, AgreesWithWhatTheReportsSay) {
  const char* dumps[] = {
      "AuthenticAMD0810F10_K17_Zen_CPUID.txt",
      "AuthenticAMD0B20F40_K20_StrixPoint_06_CPUID.txt",
      "CentaurHauls00607B1_KX7000_05_CPUID.txt",
      "GenuineIntel00306A9_IvyBridge_CPUID.txt",
      "GenuineIntel00806F8_SapphireRapids_05_CPUID.txt",
      "GenuineIntel00906A4_AlderLakeP_01_CPUID.txt",
      "GenuineIotel00306C3_Haswell_CPUID5.txt",
      "HygonGenuine0900F02_Hygon_CPUID.txt",
  };
  int checked = 0;
  for (const char* name : dumps) {
    const std::string path = std::string(CPUID_DUMP_DIR) + "/" + name;
    RecordedMachine recorded;
    std::string reason;
    ASSERT_TRUE(LoadDump(path, &recorded, &reason)) << name << ": " << reason;
    std::vector<Processor*> processors;
    for (size_t i = 0; i < recorded.ProcessorCount(); ++i) {
      processors.push_back(&recorded.Processor(i));
    }
    std::vector<LogicalProcessor> machine(processors.size());
    FillMachine(processors.data(), processors.size(), machine.data());
    const std::vector<Reported> reported = ReportedProcessors(path);
    ASSERT_EQ(reported.size(), machine.size()) << name;
    std::map<uint32_t, uint32_t> firstCore;  // of each package
    for (const LogicalProcessor& p : machine) {
      auto [at, added] = firstCore.emplace(p.package, p.core);
      if (!added && p.core < at->second) at->second = p.core;
    }
    int differing = 0;
    for (size_t i = 0; i < machine.size(); ++i) {
      const LogicalProcessor& p = machine[i];
      const Reported& r = reported[i];
      const int ours[] = {static_cast<int>(p.package),
                          static_cast<int>(p.core - firstCore[p.package]),
                          static_cast<int>(p.thread), static_cast<int>(p.snapshot.core_type)};
      const int theirs[] = {r.package, r.core, r.thread, r.coreType};
      for (int field = 0; field < 4; ++field) {
        if (theirs[field] < 0) continue;
        ++checked;
        if (ours[field] == theirs[field]) continue;
        ++differing;
        EXPECT_EQ(kExplained.count(name), 1u)
            << name << " cpu " << i << ": field " << field << " is " << ours[field]
            << ", the report's " << theirs[field];
      }
    }
    const auto explained = kExplained.find(name);
    if (explained != kExplained.end()) {
      EXPECT_GT(differing, 0) << name << " agrees, but is explained";
      std::printf("%s: %d differ: %s\n", name, differing, explained->second.c_str());
    }
  }
  RecordProperty("values_checked", checked);
  std::printf("%d values checked\n", checked);
}

// The Athlon 64 X2 (K8 Manchester) is one package of two cores: its
// 0x80000008 ECX is 1, no ApicIdSize and NC + 1 = 2 (APM), and it has no
// topology extensions.
TEST(MachineTopology, TheK8ManchesterIsOnePackageOfTwoCores) {
  RecordedMachine recorded;
  std::string reason;
  ASSERT_TRUE(LoadDump(std::string(CPUID_DUMP_DIR) + "/AuthenticAMD0020FB1_K8_Manchester_CPUID.txt",
                       &recorded, &reason))
      << reason;
  std::vector<Processor*> processors;
  for (size_t i = 0; i < recorded.ProcessorCount(); ++i)
    processors.push_back(&recorded.Processor(i));
  std::vector<LogicalProcessor> machine(processors.size());
  FillMachine(processors.data(), processors.size(), machine.data());
  const MachineTopology topology = GetMachineTopology(machine.data(), machine.size());
  EXPECT_EQ(topology.packages, 1u);
  EXPECT_EQ(topology.cores, 2u);
  EXPECT_EQ(topology.threads_per_core, 1u);
}

}  // namespace
}  // namespace cpuidlib
