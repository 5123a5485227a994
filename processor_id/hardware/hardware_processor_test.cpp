// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>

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
              {"sse2", f.sse2},    {"sse", f.sse},      {"mmx", f.mmx}};
  for (const auto& row : rows) {
    EXPECT_EQ(row.ours, kernel.flags.count(row.kernelName) ? 1u : 0u) << row.kernelName;
  }
}

// The kernel hides bits it does not trust, so a flag missing from
// /proc/cpuinfo means little; one it shows must be ours too, but for those
// the kernel sets from elsewhere than CPUID.
TEST(HardwareProcessor, SnapshotHasEveryFlagTheKernelShows) {
  KernelView kernel;
  ASSERT_TRUE(ReadKernelView(&kernel));
  std::set<std::string> setOtherwise = {
      "arat",  // on AMD from family 0x12 on, whatever leaf 6 says
  };
#if defined(__i386__)
  // Intel sets the SYSCALL bit only in 64-bit mode; the kernel reads it there.
  setOtherwise.insert("syscall");
#endif
  Snapshot snapshot;
  FillSnapshot(&snapshot);
  int checked = 0;
  for (const std::string& flag : kernel.flags) {
    Feature feature;
    if (!FindFeature(flag.c_str(), &feature) || setOtherwise.count(flag) != 0) continue;
    EXPECT_TRUE(HasFeature(snapshot, feature)) << flag;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

#if defined(__GNUC__) && !defined(__clang__)
// GCC's run-time library reads CPUID and XCR0 itself: what it says a
// program may use must be what we say.
TEST(HardwareProcessor, UsableAsGccsRuntimeSays) {
  __builtin_cpu_init();
  Snapshot snapshot;
  FillSnapshot(&snapshot);
  const struct {
    const char* ours;
    bool gcc;
  } features[] = {
      {"sse4_2", __builtin_cpu_supports("sse4.2") != 0},
      {"popcnt", __builtin_cpu_supports("popcnt") != 0},
      {"aes", __builtin_cpu_supports("aes") != 0},
      {"avx", __builtin_cpu_supports("avx") != 0},
      {"avx2", __builtin_cpu_supports("avx2") != 0},
      {"fma", __builtin_cpu_supports("fma") != 0},
      {"bmi2", __builtin_cpu_supports("bmi2") != 0},
      {"avx512f", __builtin_cpu_supports("avx512f") != 0},
      {"avx512bw", __builtin_cpu_supports("avx512bw") != 0},
      {"avx512vl", __builtin_cpu_supports("avx512vl") != 0},
      {"avx512_vnni", __builtin_cpu_supports("avx512vnni") != 0},
      {"avx512_bf16", __builtin_cpu_supports("avx512bf16") != 0},
      {"vpclmulqdq", __builtin_cpu_supports("vpclmulqdq") != 0},
      {"gfni", __builtin_cpu_supports("gfni") != 0},
  };
  for (const auto& f : features) {
    Feature feature;
    ASSERT_TRUE(FindFeature(f.ours, &feature)) << f.ours;
    EXPECT_EQ(CanUseFeature(snapshot, feature), f.gcc) << f.ours;
  }
  int gccLevel = 0;
  if (__builtin_cpu_supports("x86-64")) gccLevel = 1;
  if (gccLevel == 1 && __builtin_cpu_supports("x86-64-v2")) gccLevel = 2;
  if (gccLevel == 2 && __builtin_cpu_supports("x86-64-v3")) gccLevel = 3;
  if (gccLevel == 3 && __builtin_cpu_supports("x86-64-v4")) gccLevel = 4;
  EXPECT_EQ(X86_64LevelUsable(snapshot), gccLevel);
}
#endif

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
