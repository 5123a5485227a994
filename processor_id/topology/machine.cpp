// SPDX-License-Identifier: MIT
#include <cpuid_library/machine.h>

#include "record/bit_fields.h"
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

// The cache of that level and type among the processor's, or nullptr.
const Cache* SameCache(const LogicalProcessor& processor, const Cache& cache) {
  for (int c = 0; c < CacheCount(processor.snapshot); ++c) {
    const Cache& own = processor.snapshot.caches[c];
    if (own.level == cache.level && own.type == cache.type) return &own;
  }
  return nullptr;
}

// The readable processors' indices, kept in the first word of the records'
// own reserved words while the machine is numbered (its storage is the
// caller's), sorted in place by a heap sort: O(n log n), nothing allocated.
class Order {
 public:
  Order(LogicalProcessor* processors, size_t count) : processors_(processors) {
    for (size_t i = 0; i < count; ++i) {
      if (processors[i].readable != 0) processors[size_++].reserved[0] = static_cast<uint32_t>(i);
    }
  }
  ~Order() {
    for (size_t k = 0; k < size_; ++k) processors_[k].reserved[0] = 0;
  }
  size_t Size() const { return size_; }
  size_t At(size_t k) const { return processors_[k].reserved[0]; }

  template <typename Less>
  void Sort(Less less) {
    for (size_t k = size_ / 2; k-- > 0;) SiftDown(k, size_, less);
    for (size_t end = size_; end-- > 1;) {
      Swap(0, end);
      SiftDown(0, end, less);
    }
  }

 private:
  template <typename Less>
  void SiftDown(size_t root, size_t end, Less less) {
    for (size_t child; (child = 2 * root + 1) < end; root = child) {
      if (child + 1 < end && less(At(child), At(child + 1))) ++child;
      if (!less(At(root), At(child))) return;
      Swap(root, child);
    }
  }
  void Swap(size_t a, size_t b) {
    const uint32_t kept = processors_[a].reserved[0];
    processors_[a].reserved[0] = processors_[b].reserved[0];
    processors_[b].reserved[0] = kept;
  }

  LogicalProcessor* processors_;
  size_t size_ = 0;
};

struct Tuple {
  uint64_t a, b, c;
  bool operator<(const Tuple& o) const { return a != o.a ? a < o.a : b != o.b ? b < o.b : c < o.c; }
};

// What a processor's package, die, complex and core are told apart by.
Tuple PackageKey(const Keys& k) { return {k.package, 0, 0}; }
Tuple DieKey(const Keys& k) { return {k.package, k.die, 0}; }
Tuple ComplexKey(const Keys& k) { return {k.package, k.die, k.complex}; }
Tuple CoreKey(const Keys& k) { return {k.core, 0, 0}; }

// Sorted by key, each processor numbered by how many distinct keys lie
// below its own.
template <typename KeysOfIndex>
void NumberBy(Order& order, KeysOfIndex keys, Tuple (*keyOf)(const Keys&),
              LogicalProcessor* processors, uint32_t LogicalProcessor::*field) {
  const auto key = [&](size_t i) { return keyOf(keys(i)); };
  order.Sort([&](size_t a, size_t b) { return key(a) < key(b); });
  uint32_t number = 0;
  for (size_t k = 0; k < order.Size(); ++k) {
    if (k > 0 && key(order.At(k - 1)) < key(order.At(k))) ++number;
    processors[order.At(k)].*field = number;
  }
}

}  // namespace

void NumberMachine(LogicalProcessor* processors, size_t count) {
  Order order(processors, count);
  const auto apic = [&](size_t i) { return processors[i].snapshot.apic_id; };
  // Where the ids repeat they cannot be told apart: each is a core.
  order.Sort([&](size_t a, size_t b) { return apic(a) < apic(b); });
  bool repeat = false;
  for (size_t k = 1; k < order.Size(); ++k)
    repeat = repeat || apic(order.At(k - 1)) == apic(order.At(k));
  const auto keys = [&](size_t i) {
    return repeat ? Keys{0, 0, 0, i} : KeysOf(processors[i].snapshot);
  };
  NumberBy(order, keys, PackageKey, processors, &LogicalProcessor::package);
  NumberBy(order, keys, DieKey, processors, &LogicalProcessor::die);
  NumberBy(order, keys, ComplexKey, processors, &LogicalProcessor::complex);
  NumberBy(order, keys, CoreKey, processors, &LogicalProcessor::core);
  // Within its core, each thread by its APIC id, then its place.
  order.Sort([&](size_t a, size_t b) {
    return Tuple{keys(a).core, apic(a), a} < Tuple{keys(b).core, apic(b), b};
  });
  for (size_t k = 0; k < order.Size(); ++k) {
    const size_t i = order.At(k);
    const bool sameCore = k > 0 && keys(order.At(k - 1)).core == keys(i).core;
    processors[i].thread = sameCore ? processors[order.At(k - 1)].thread + 1 : 0;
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
  // NumberMachine numbers packages and cores from 0 without gaps, so they
  // are counted in tables of their numbers, in one pass; records numbered
  // beyond them elsewhere are counted by comparing each with the others.
  constexpr uint32_t kNumbers = 4096;
  bool tables = count < 0xFFFF;
  for (size_t i = 0; i < count && tables; ++i) {
    const LogicalProcessor& p = processors[i];
    tables = p.readable == 0 || (p.package < kNumbers && p.core < kNumbers);
  }
  uint16_t threadsOfCore[kNumbers] = {};
  uint32_t packageSeen[kNumbers / 32] = {};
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
    if (tables) {
      newPackage = ((packageSeen[p.package / 32] >> (p.package % 32)) & 1) == 0;
      packageSeen[p.package / 32] |= uint32_t{1} << (p.package % 32);
      newCore = threadsOfCore[p.core] == 0;
      threads = ++threadsOfCore[p.core];
    } else {
      for (size_t j = 0; j < count; ++j) {
        const LogicalProcessor& q = processors[j];
        if (q.readable == 0) continue;
        if (j < i && q.package == p.package) newPackage = false;
        if (j < i && q.core == p.core) newCore = false;
        if (q.core == p.core) ++threads;
      }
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
