// SPDX-License-Identifier: MIT
#include "machine_view.h"

namespace {

// The index of the processor's cache of that level and type, or -1.
int SameCache(const cpuidlib::LogicalProcessor& p, const cpuidlib::Cache& cache) {
  for (int c = 0; c < cpuidlib::CacheCount(p.snapshot); ++c) {
    if (p.snapshot.caches[c].level == cache.level && p.snapshot.caches[c].type == cache.type) {
      return c;
    }
  }
  return -1;
}

}  // namespace

int SharedBy(const MachineView& machine, int cache) {
  return SharedBy(machine, machine.tested, cache);
}

int SharedBy(const MachineView& machine, size_t index, int cache) {
  cpuidlib::Cache mine;
  if (!cpuidlib::GetCache(machine.processors[index].snapshot, cache, &mine)) return 0;
  if (machine.partial && mine.sharing_ids > 1) return 0;
  return cpuidlib::CacheSharedBy(machine.processors.data(), machine.processors.size(), index,
                                 cache);
}

const char* CoreTypeName(uint32_t coreType) {
  return coreType == CPUIDLIB_CORE_PERFORMANCE ? "performance"
         : coreType == CPUIDLIB_CORE_EFFICIENT ? "efficient"
                                               : nullptr;
}

std::string CacheName(const cpuidlib::Cache& cache) {
  const char* kind = cache.type == CPUIDLIB_CACHE_DATA          ? "d"
                     : cache.type == CPUIDLIB_CACHE_INSTRUCTION ? "i"
                                                                : "";
  return "L" + std::to_string(cache.level) + kind;
}

std::vector<int> CacheInstances(const MachineView& machine, int cache) {
  std::vector<int> instances(machine.processors.size(), -1);
  cpuidlib::Cache kind;
  if (machine.partial ||
      !cpuidlib::GetCache(machine.processors[machine.tested].snapshot, cache, &kind)) {
    return instances;
  }
  // Each processor's own cache of that level and type says how widely it
  // is shared: a hybrid processor's cores differ.
  int next = 0;
  for (size_t i = 0; i < machine.processors.size(); ++i) {
    const cpuidlib::LogicalProcessor& p = machine.processors[i];
    const int own = p.readable != 0 ? SameCache(p, kind) : -1;
    if (own < 0) continue;
    const cpuidlib::Cache& mine = p.snapshot.caches[own];
    if (mine.sharing_ids == 0) return std::vector<int>(machine.processors.size(), -1);
    for (size_t j = 0; j < i && instances[i] < 0; ++j) {
      if (instances[j] >= 0 && cpuidlib::SharesCache(p, machine.processors[j], mine))
        instances[i] = instances[j];
    }
    if (instances[i] < 0) instances[i] = next++;
  }
  return instances;
}
