// SPDX-License-Identifier: MIT
// What reading the whole machine costs on this machine: FillMachine against
// a plain loop that makes the same affinity moves and executes the same
// leaves and XGETBV on each logical processor (the limit), interleaved, and
// the time and size of a recording of every leaf and sub-leaf.
#include <cpuid.h>
#include <immintrin.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

#include <cpuid_library/leaf_walk.h>
#include <cpuid_library/machine.h>
#include <cpuid_library/processor_id.h>

#include "counting_processor.h"
#include "interleaved.h"

namespace {

using Leaves = std::vector<std::pair<uint32_t, uint32_t>>;

// The same moves, leaves and XGETBV, with nothing else.
__attribute__((target("xsave"))) void PlainLoop(size_t processors, const Leaves& leaves,
                                                bool xgetbv) {
  cpu_set_t saved;
  sched_getaffinity(0, sizeof saved, &saved);
  unsigned sink = 0;
  for (size_t n = 0; n < processors; ++n) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(n, &only);
    if (sched_setaffinity(0, sizeof only, &only) != 0) continue;
    for (const auto& [leaf, subleaf] : leaves) {
      unsigned a, b, c, d;
      __cpuid_count(leaf, subleaf, a, b, c, d);
      sink += a ^ b ^ c ^ d;
    }
    if (xgetbv) sink += static_cast<unsigned>(_xgetbv(0));
  }
  sched_setaffinity(0, sizeof saved, &saved);
  if (sink == 0x12345678) std::puts("");
}

}  // namespace

int main() {
  size_t count = 0;
  cpuidlib::FillMachine(nullptr, 0, &count);
  std::vector<cpuidlib::LogicalProcessor> machine(count);
  CountingProcessor counting;
  cpuidlib::Snapshot snapshot;
  cpuidlib::FillSnapshot(counting, &snapshot);

  Interleaved timed;
  timed.Add("FillMachine", [&] { cpuidlib::FillMachine(machine.data(), count, &count); });
  timed.Add("the same moves, leaves and XGETBV alone",
            [&] { PlainLoop(count, counting.asked, counting.xcr0Reads > 0); });
  timed.Run(41);

  struct Recorded {
    size_t leaves = 0;
  } recorded;
  Interleaved recording;
  recording.Add("recording every leaf of every processor", [&] {
    recorded.leaves = 0;
    cpuidlib::OnEachProcessor(
        [](size_t, uint32_t, bool readable, void* context) {
          if (!readable) return;
          cpuidlib::WalkLeaves(
              cpuidlib::HardwareProcessor(),
              [](uint32_t, uint32_t, const cpuidlib::CpuidRegisters&, void* leaves) {
                ++static_cast<Recorded*>(leaves)->leaves;
              },
              context);
        },
        &recorded, &count);
  });
  recording.Run(5);

  std::printf("logical processors: %zu, leaves a snapshot executes: %zu, XGETBV: %d\n", count,
              counting.asked.size(), counting.xcr0Reads);
  std::printf("medians of 41 interleaved rounds:\n");
  timed.Print("ms", 1e6);
  timed.Ratio("FillMachine", "the same moves, leaves and XGETBV alone");
  // A line of cpuid -r's format is 80 bytes, a section's head about 8.
  recording.Print("ms", 1e6);
  std::printf("  %zu leaves, about %zu bytes\n", recorded.leaves, recorded.leaves * 80 + count * 8);
  return 0;
}
