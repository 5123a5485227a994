// SPDX-License-Identifier: MIT
// What filling a snapshot costs on this machine: how many CPUID
// instructions it executes (counted through the processor interface), its
// time against a plain loop of the same leaves and XGETBV (the limit), and
// the time of one feature query on a filled record. A CPUID may take
// microseconds in a virtual machine, so the count is what matters; the
// times are ratios from one run.
#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>

#include "counting_processor.h"

namespace {

using Clock = std::chrono::steady_clock;

__attribute__((target("xsave"))) uint32_t PlainLoop(
    const std::vector<std::pair<uint32_t, uint32_t>>& leaves, bool xgetbv) {
  uint32_t sink = 0;
  for (const auto& leaf : leaves) {
    unsigned a, b, c, d;
    __cpuid_count(leaf.first, leaf.second, a, b, c, d);
    sink ^= a ^ b ^ c ^ d;
  }
  if (xgetbv) sink ^= static_cast<uint32_t>(_xgetbv(0));
  return sink;
}

template <typename Body>
double NanosecondsEach(int rounds, Body body) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) body();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main() {
  CountingProcessor counting;
  cpuidlib::Snapshot snapshot;
  cpuidlib::FillSnapshot(counting, &snapshot);
  const std::set<std::pair<uint32_t, uint32_t>> distinct(counting.asked.begin(),
                                                         counting.asked.end());
  std::printf("CPUID instructions per snapshot: %zu (%zu distinct leaves), XGETBV reads: %d\n",
              counting.asked.size(), distinct.size(), counting.xcr0Reads);
  const int hypervisorLeaves = static_cast<int>(
      std::count_if(counting.asked.begin(), counting.asked.end(),
                    [](const auto& leaf) { return (leaf.first >> 16) == 0x4000; }));
  std::printf("  of them hypervisor bases scanned: %d\n", hypervisorLeaves);

  const std::vector<std::pair<uint32_t, uint32_t>>& limitLeaves = counting.asked;
  const int rounds = 2000;
  volatile uint32_t sink = 0;
  const double snapshotNs = NanosecondsEach(rounds, [&] { cpuidlib::FillSnapshot(&snapshot); });
  const double limitNs = NanosecondsEach(
      rounds, [&] { sink = sink ^ PlainLoop(limitLeaves, counting.xcr0Reads > 0); });
  std::printf("snapshot: %.0f ns, plain loop of the same instructions: %.0f ns, ratio %.3f\n",
              snapshotNs, limitNs, snapshotNs / limitNs);

  const int features = cpuidlib::FeatureCount();
  const int queryRounds = 10000;
  int found = 0;
  const double allQueriesNs = NanosecondsEach(queryRounds, [&] {
    for (int f = 0; f < features; ++f) {
      found += cpuidlib::CanUseFeature(snapshot, static_cast<cpuidlib::Feature>(f)) ? 1 : 0;
    }
  });
  std::printf("feature query on a filled snapshot: %.2f ns (%d usable)\n", allQueriesNs / features,
              found / queryRounds);
  return 0;
}
