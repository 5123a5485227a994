// SPDX-License-Identifier: MIT
// What a snapshot costs on this machine, side by side in one run: the whole
// snapshot and the features-only fill, each with its CPUID count (through a
// counting processor) and against a plain loop of the same instructions (the
// limit); cpu_features' GetX86Info against its own loop, where Debian's
// libcpu-features-dev is installed; the decoding alone; and one feature
// query against a field read. A CPUID may take microseconds in a virtual
// machine, so the counts are what carry from host to host.
#include <cpuid.h>
#include <immintrin.h>

#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>

#include "counting_processor.h"
#include "interleaved.h"
#include "snapshot/exported_queries.h"

#if __has_include(<cpu_features/cpuinfo_x86.h>) && defined(CPUIDLIB_BENCH_CPU_FEATURES)
#include <cpu_features/cpuinfo_x86.h>
#define HAVE_CPU_FEATURES 1
#endif

namespace {

using Leaves = std::vector<std::pair<uint32_t, uint32_t>>;

__attribute__((target("xsave"))) uint32_t PlainLoop(const Leaves& leaves, bool xgetbv) {
  uint32_t sink = 0;
  for (const auto& leaf : leaves) {
    unsigned a, b, c, d;
    __cpuid_count(leaf.first, leaf.second, a, b, c, d);
    sink ^= a ^ b ^ c ^ d;
  }
  if (xgetbv) sink ^= static_cast<uint32_t>(_xgetbv(0));
  return sink;
}

struct Counted {
  Leaves asked;
  int xgetbv;
};

Counted Count(uint32_t parts) {
  CountingProcessor counting;
  cpuidlib::Snapshot snapshot;
  cpuidlib::FillSnapshot(counting, &snapshot, parts);
  return {counting.asked, counting.xcr0Reads};
}

void PrintCount(const char* what, const Counted& counted) {
  const std::set<std::pair<uint32_t, uint32_t>> distinct(counted.asked.begin(),
                                                         counted.asked.end());
  std::printf("  %-34s %2zu CPUIDs (%zu distinct leaves), %d XGETBV\n", what, counted.asked.size(),
              distinct.size(), counted.xgetbv);
}

// Answers every leaf from what the hardware answered once: the snapshot's
// decoding alone.
class Remembered final : public cpuidlib::Processor {
 public:
  uint32_t ReadFlags() override { return hardware_.ReadFlags(); }
  void WriteFlags(uint32_t flags) override { hardware_.WriteFlags(flags); }
  cpuidlib::CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
  cpuidlib::CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    for (const Answer& a : answers_) {
      if (a.leaf == leaf && a.subleaf == subleaf) return a.registers;
    }
    answers_.push_back({leaf, subleaf, hardware_.CpuidSubleaf(leaf, subleaf)});
    return answers_.back().registers;
  }
  bool ReadXcr0Enabled(uint64_t* xcr0) override {
    if (!xcr0Read_) xcr0Known_ = hardware_.ReadXcr0Enabled(&xcr0_);
    xcr0Read_ = true;
    *xcr0 = xcr0_;
    return xcr0Known_;
  }

 private:
  struct Answer {
    uint32_t leaf, subleaf;
    cpuidlib::CpuidRegisters registers;
  };
  cpuidlib::Processor& hardware_ = cpuidlib::HardwareProcessor();
  std::vector<Answer> answers_;
  bool xcr0Read_ = false, xcr0Known_ = false;
  uint64_t xcr0_ = 0;
};

}  // namespace

int main() {
  const Counted whole = Count(CPUIDLIB_PART_ALL);
  const Counted features = Count(CPUIDLIB_PART_FEATURES);
  std::printf("instructions executed:\n");
  PrintCount("FillSnapshot (everything)", whole);
  PrintCount("FillSnapshot, CPUIDLIB_PART_FEATURES", features);
#ifdef HAVE_CPU_FEATURES
  // Debian's 0.7.0: GetX86Info's ReadLeaves executes 0, 0x80000000, 1, 2,
  // 7.0, 7.1 and 0x80000001 to 0x80000004 (the brand), each within its
  // range, and GetX86Info XGETBV where OSXSAVE is set.
  const Leaves cpuFeaturesLeaves = {
      {0, 0}, {0x80000000, 0}, {1, 0},          {2, 0},          {7, 0},
      {7, 1}, {0x80000001, 0}, {0x80000002, 0}, {0x80000003, 0}, {0x80000004, 0}};
  std::printf("  %-34s %2zu CPUIDs, 1 XGETBV (from its source)\n", "cpu_features GetX86Info",
              cpuFeaturesLeaves.size());
#else
  std::printf("  cpu_features: not built with it (libcpu-features-dev), skipped\n");
#endif

  cpuidlib::Snapshot snapshot;
  Remembered remembered;
  volatile uint32_t sink = 0;
  Interleaved timed;
  timed.Add("FillSnapshot", [&] { cpuidlib::FillSnapshot(&snapshot); });
  timed.Add("  its plain loop", [&] { sink = sink ^ PlainLoop(whole.asked, whole.xgetbv > 0); });
  timed.Add("FillSnapshot, features only",
            [&] { cpuidlib::FillSnapshot(&snapshot, CPUIDLIB_PART_FEATURES); });
  timed.Add("  the features' plain loop",
            [&] { sink = sink ^ PlainLoop(features.asked, features.xgetbv > 0); });
#ifdef HAVE_CPU_FEATURES
  timed.Add("cpu_features GetX86Info",
            [&] { sink = sink ^ cpu_features::GetX86Info().features.avx2; });
  timed.Add("  GetX86Info's plain loop", [&] { sink = sink ^ PlainLoop(cpuFeaturesLeaves, true); });
#endif
  timed.Add(
      "decoding alone (leaves answered from memory)",
      [&] { cpuidlib::FillSnapshot(remembered, &snapshot); }, 100);
  timed.Run(301);
  std::printf("medians of 301 interleaved rounds:\n");
  timed.Print("us", 1e3);
  timed.Ratio("FillSnapshot", "  its plain loop");
  timed.Ratio("FillSnapshot, features only", "  the features' plain loop");
#ifdef HAVE_CPU_FEATURES
  timed.Ratio("cpu_features GetX86Info", "  GetX86Info's plain loop");
  timed.Ratio("FillSnapshot, features only", "cpu_features GetX86Info");
#endif

  cpuidlib::FillSnapshot(&snapshot);
  const int count = cpuidlib::FeatureCount();
  int found = 0;
  Interleaved queries;
  queries.Add(
      "cpuidlib_has_feature (inline)",
      [&] {
        for (int f = 0; f < count; ++f)
          found += cpuidlib_has_feature(&snapshot, cpuidlib_feature(f));
      },
      1000);
  queries.Add(
      "cpuidlib_has_feature (exported)",
      [&] {
        for (int f = 0; f < count; ++f) found += ExportedHasFeature(&snapshot, cpuidlib_feature(f));
      },
      1000);
  queries.Add(
      "cpuidlib::CanUseFeature (inline)",
      [&] {
        for (int f = 0; f < count; ++f) {
          found += cpuidlib::CanUseFeature(snapshot, cpuidlib_feature(f)) ? 1 : 0;
        }
      },
      1000);
  queries.Add(
      "a field read (the record's bit)",
      [&] {
        for (int f = 0; f < count; ++f) found += (snapshot.has[f / 32] >> (f % 32)) & 1;
      },
      1000);
  queries.Run(101);
  std::printf("one feature query, medians of 101 interleaved rounds of all %d features:\n", count);
  queries.Print("ns", count);
  if (found == 0x12345678) std::puts("");
  return 0;
}
