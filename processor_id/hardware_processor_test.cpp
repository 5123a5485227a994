// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <cpuid_library/processor_id.h>

namespace cpuidlib {

namespace {

// The first processor's "vendor_id" and "flags" lines of /proc/cpuinfo: the
// kernel's own reading of CPUID, independent of ours.
struct KernelView {
  std::string vendor;
  std::set<std::string> flags;
};

bool ReadKernelView(KernelView* view) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, line.find_first_of(" \t"));
    const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    if (key == "vendor_id" && view->vendor.empty()) view->vendor = value;
    if (key == "flags" && view->flags.empty()) {
      std::istringstream words(value);
      for (std::string word; words >> word;) view->flags.insert(word);
    }
  }
  return !view->vendor.empty() && !view->flags.empty();
}

#if defined(__i386__) || defined(__x86_64__)

TEST(HardwareProcessor, AgreesWithTheKernel) {
  KernelView kernel;
  ASSERT_TRUE(ReadKernelView(&kernel)) << "no x86 vendor and flags in /proc/cpuinfo";

  ASSERT_EQ(IsCpuidSupported(), 1);
  char buffer[128];
  EXPECT_EQ(GetProcessorVendor(buffer), kernel.vendor);
  ProcessorFeatures f;
  GetProcessorFeatures(&f);
  const struct {
    const char* kernelName;
    uint32_t ours;
  } rows[] = {{"sse4_2", f.sse42}, {"sse4_1", f.sse41}, {"pni", f.sse3},
              {"sse2", f.sse2},     {"sse", f.sse},      {"mmx", f.mmx}};
  for (const auto& row : rows) {
    EXPECT_EQ(row.ours, kernel.flags.count(row.kernelName) ? 1u : 0u) << row.kernelName;
  }
}

TEST(HardwareProcessor, KeepsTheFlagsRegisterAsItWas) {
  Processor& processor = HardwareProcessor();
  const uint32_t before = processor.ReadFlags();
  IsCpuidSupported();
  // Only the ID flag is reliably the same: the arithmetic flags change with
  // any instruction the compiler emits in between.
  EXPECT_EQ(processor.ReadFlags() & 0x00200000, before & 0x00200000);
}

#else

TEST(HardwareProcessor, HasNoCpuidOffX86) { EXPECT_EQ(IsCpuidSupported(), 0); }

#endif

}  // namespace

}  // namespace cpuidlib
