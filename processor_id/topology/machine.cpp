// SPDX-License-Identifier: MIT
#include <cpuid_library/machine.h>

#include "snapshot/bit_fields.h"
#include "topology/machine_numbering.h"

namespace cpuidlib {

namespace {

struct Keys {
  uint64_t package, die, complex, core;
};

// The ids above each level's shift, by the processor's own levels.
Keys KeysOf(const cpuidlib_snapshot& s) {
  uint32_t threadShift = 0, packageShift = 0;
  int dieBelow = -1, complexBelow = -1;  // the levels whose shifts leave their ids
  for (uint32_t i = 0; i < s.topology_level_count && i < CPUIDLIB_MAX_TOPOLOGY_LEVELS; ++i) {
    const cpuidlib_topology_level& level = s.topology_levels[i];
    if (level.type == CPUIDLIB_LEVEL_THREAD) threadShift = level.shift;
    // A die's id, or a complex's, is what lies above the level below it.
    if (level.type == CPUIDLIB_LEVEL_DIE && i > 0) dieBelow = static_cast<int>(i) - 1;
    if (level.type == CPUIDLIB_LEVEL_COMPLEX && i > 0) complexBelow = static_cast<int>(i) - 1;
    packageShift = level.shift;
  }
  const uint64_t apic = s.apic_id;
  const uint64_t package = apic >> packageShift;
  const uint64_t die = dieBelow >= 0 ? apic >> s.topology_levels[dieBelow].shift : package;
  const uint64_t complex = complexBelow >= 0 ? apic >> s.topology_levels[complexBelow].shift : die;
  return {package, die, complex, apic >> threadShift};
}

bool ApicIdsRepeat(const LogicalProcessor* processors, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count && processors[i].readable != 0; ++j) {
      if (processors[j].readable != 0 &&
          processors[i].snapshot.apic_id == processors[j].snapshot.apic_id) {
        return true;
      }
    }
  }
  return false;
}

// The cache of that level and type among the processor's, or nullptr.
const Cache* SameCache(const LogicalProcessor& processor, const Cache& cache) {
  for (int c = 0; c < CacheCount(processor.snapshot); ++c) {
    const Cache& own = processor.snapshot.caches[c];
    if (own.level == cache.level && own.type == cache.type) return &own;
  }
  return nullptr;
}

}  // namespace

void NumberMachine(LogicalProcessor* processors, size_t count) {
  // Where the ids repeat they cannot be told apart: each is a core.
  const bool repeat = ApicIdsRepeat(processors, count);
  const auto keys = [&](size_t i) {
    return repeat ? Keys{0, 0, 0, i} : KeysOf(processors[i].snapshot);
  };
  const auto readable = [&](size_t i) { return processors[i].readable != 0; };
  // Whether each processor is the first with its package, die, complex and
  // core, in the library's own words of the record while it counts.
  for (size_t i = 0; i < count; ++i) {
    if (!readable(i)) continue;
    const Keys own = keys(i);
    uint32_t* first = processors[i].reserved;
    first[0] = first[1] = first[2] = first[3] = 1;
    for (size_t j = 0; j < i; ++j) {
      if (!readable(j)) continue;
      const Keys other = keys(j);
      if (other.package == own.package) first[0] = 0;
      if (other.die == own.die && other.package == own.package) first[1] = 0;
      if (other.complex == own.complex && other.die == own.die && other.package == own.package) {
        first[2] = 0;
      }
      if (other.core == own.core) first[3] = 0;
    }
  }
  // Each is numbered by how many distinct ones lie below it.
  for (size_t i = 0; i < count; ++i) {
    LogicalProcessor& p = processors[i];
    if (!readable(i)) continue;
    const Keys own = keys(i);
    p.package = p.die = p.complex = p.core = p.thread = 0;
    for (size_t j = 0; j < count; ++j) {
      if (!readable(j)) continue;
      const Keys other = keys(j);
      const uint32_t* first = processors[j].reserved;
      if (first[0] != 0 && other.package < own.package) ++p.package;
      const bool dieBelow =
          other.package < own.package || (other.package == own.package && other.die < own.die);
      if (first[1] != 0 && dieBelow) ++p.die;
      if (first[2] != 0 && (dieBelow || (other.package == own.package && other.die == own.die &&
                                         other.complex < own.complex))) {
        ++p.complex;
      }
      if (first[3] != 0 && other.core < own.core) ++p.core;
      const uint32_t theirs = processors[j].snapshot.apic_id, mine = p.snapshot.apic_id;
      if (j != i && other.core == own.core && (theirs < mine || (theirs == mine && j < i))) {
        ++p.thread;
      }
    }
  }
  for (size_t i = 0; i < count; ++i) {
    uint32_t* scratch = processors[i].reserved;
    scratch[0] = scratch[1] = scratch[2] = scratch[3] = 0;
  }
}

void FillMachine(Processor* const* processors, size_t count, LogicalProcessor* out) {
  for (size_t i = 0; i < count; ++i) {
    out[i] = LogicalProcessor{};
    out[i].cpu = static_cast<uint32_t>(i);
    out[i].readable = 1;
    FillSnapshot(*processors[i], &out[i].snapshot);
  }
  NumberMachine(out, count);
}

MachineTopology GetMachineTopology(const LogicalProcessor* processors, size_t count) {
  MachineTopology topology{};
  for (size_t i = 0; i < count; ++i) {
    const LogicalProcessor& p = processors[i];
    if (p.readable == 0) {
      ++topology.unreadable;
      continue;
    }
    ++topology.logical;
    bool newPackage = true, newCore = true;
    uint32_t threads = 0;
    for (size_t j = 0; j < count; ++j) {
      const LogicalProcessor& q = processors[j];
      if (q.readable == 0) continue;
      if (j < i && q.package == p.package) newPackage = false;
      if (j < i && q.core == p.core) newCore = false;
      if (q.core == p.core) ++threads;
    }
    topology.packages += newPackage ? 1 : 0;
    topology.cores += newCore ? 1 : 0;
    if (threads > topology.threads_per_core) topology.threads_per_core = threads;
  }
  return topology;
}

bool SharesCache(const LogicalProcessor& a, const LogicalProcessor& b, const Cache& cache) {
  if (a.readable == 0 || b.readable == 0 || cache.sharing_ids == 0 || a.package != b.package ||
      SameCache(a, cache) == nullptr || SameCache(b, cache) == nullptr) {
    return false;
  }
  const uint32_t bits = BitsFor(cache.sharing_ids);
  return (uint64_t{a.snapshot.apic_id} >> bits) == (uint64_t{b.snapshot.apic_id} >> bits);
}

int CacheSharedBy(const LogicalProcessor* processors, size_t count, size_t index, int cache) {
  Cache mine;
  if (index >= count || !GetCache(processors[index].snapshot, cache, &mine)) return 0;
  int sharers = 0;
  for (size_t j = 0; j < count; ++j) {
    if (SharesCache(processors[index], processors[j], mine)) ++sharers;
  }
  return sharers;
}

}  // namespace cpuidlib
