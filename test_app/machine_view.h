// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <cpuid_library/machine.h>

// The machine as the listings and JSON show it: every logical processor,
// and which one is tested.
struct MachineView {
  std::vector<cpuidlib::LogicalProcessor> processors;
  size_t tested = 0;
  // A dump of fewer processors than its caches are shared by (one, as
  // cpuid -r -1 writes): how many share a cache is not known.
  bool partial = false;
};

// Logical processors that share the tested processor's cache, or 0 where
// that is not known.
int SharedBy(const MachineView& machine, int cache);
// The same for processor index's cache.
int SharedBy(const MachineView& machine, size_t index, int cache);

// The name of a hybrid processor's core type (leaf 0x1A), or nullptr for
// a processor that names neither kind.
const char* CoreTypeName(uint32_t coreType);

// A cache's name as lscpu gives it: L1d, L1i, L2, ...
std::string CacheName(const cpuidlib::Cache& cache);

// For each processor, which instance of the tested processor's cache of
// that index it uses, numbered across the machine in the order of the
// processors: -1 for one without such a cache, and all -1 where how they
// share it is not known.
std::vector<int> CacheInstances(const MachineView& machine, int cache);
