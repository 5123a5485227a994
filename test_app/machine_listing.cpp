// SPDX-License-Identifier: MIT
#include "machine_listing.h"

#include <string>
#include <vector>

std::string HumanSize(uint64_t bytes) {
  static const char kUnits[] = "BKMGT";
  int unit = 0;
  while (unit < 4 && bytes >= (uint64_t{1024} << (10 * unit))) ++unit;
  const uint64_t scale = uint64_t{1} << (10 * unit);
  uint64_t whole = bytes / scale;
  uint64_t tenths = ((bytes % scale) * 10 + scale / 2) / scale;
  if (tenths == 10) {
    ++whole;
    tenths = 0;
  }
  std::string text = std::to_string(whole);
  if (tenths != 0) text += "." + std::to_string(tenths);
  return text + (unit == 0 ? "B" : std::string(1, kUnits[unit]));
}

namespace {

using Row = std::vector<std::string>;

// Columns as lscpu aligns them: those of leftColumns' bits to the left,
// the others to the right, each as wide as its widest text.
void WriteTable(FILE* output, const std::vector<Row>& rows, unsigned leftColumns) {
  std::vector<size_t> widths;
  for (const Row& row : rows) {
    widths.resize(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i].size() > widths[i]) widths[i] = row[i].size();
    }
  }
  for (const Row& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      const std::string pad(widths[i] - row[i].size(), ' ');
      if (i > 0) line += ' ';
      const bool last = i + 1 == row.size();
      line += (leftColumns >> i & 1) != 0 ? row[i] + (last ? "" : pad) : pad + row[i];
    }
    std::fprintf(output, "%s\n", line.c_str());
  }
}

const char* TypeName(uint32_t type) {
  return type == CPUIDLIB_CACHE_DATA          ? "Data"
         : type == CPUIDLIB_CACHE_INSTRUCTION ? "Instruction"
                                              : "Unified";
}

// The least of a range ends in "+"; ways the source does not give are "-".
std::string WaysText(const cpuidlib::Cache& cache) {
  if ((cache.source & CPUIDLIB_CACHE_WAYS_UNKNOWN) != 0) return "-";
  const std::string ways = std::to_string(cache.ways);
  return (cache.source & CPUIDLIB_CACHE_WAYS_AT_LEAST) != 0 ? ways + "+" : ways;
}

std::string SizeText(uint64_t bytes) { return bytes != 0 ? HumanSize(bytes) : "-"; }

}  // namespace

CacheTotal TotalOfCache(const MachineView& machine, int cache) {
  CacheTotal total{};
  total.known = true;
  const cpuidlib::Cache& kind = machine.processors[machine.tested].snapshot.caches[cache];
  // Each instance as large as its own processor says: a hybrid
  // processor's cores differ.
  const std::vector<int> instances = CacheInstances(machine, cache);
  for (size_t i = 0; i < instances.size(); ++i) {
    if (instances[i] != total.instances) continue;
    ++total.instances;
    for (const cpuidlib::Cache& own : machine.processors[i].snapshot.caches) {
      if (own.level == kind.level && own.type == kind.type) {
        total.bytes += own.size;
        total.known = total.known && own.size != 0;
        break;
      }
    }
  }
  return total;
}

void WriteCacheListing(FILE* output, const MachineView& machine) {
  const cpuidlib::Snapshot& snapshot = machine.processors[machine.tested].snapshot;
  std::vector<Row> rows = {{"NAME", "ONE-SIZE", "ALL-SIZE", "WAYS", "TYPE", "LEVEL", "SETS",
                            "PHY-LINE", "COHERENCY-SIZE"}};
  for (int c = 0; c < cpuidlib::CacheCount(snapshot); ++c) {
    const cpuidlib::Cache& cache = snapshot.caches[c];
    const CacheTotal total = TotalOfCache(machine, c);
    rows.push_back({CacheName(cache), SizeText(cache.size),
                    total.instances > 0 && total.known ? SizeText(total.bytes) : "-",
                    WaysText(cache), TypeName(cache.type), std::to_string(cache.level),
                    cache.sets != 0 ? std::to_string(cache.sets) : "-",
                    std::to_string(cache.partitions), std::to_string(cache.line)});
  }
  WriteTable(output, rows, 1u << 0 | 1u << 4);
}

void WriteTopologyListing(FILE* output, const MachineView& machine) {
  const cpuidlib::MachineTopology topology =
      cpuidlib::GetMachineTopology(machine.processors.data(), machine.processors.size());
  std::fprintf(output,
               "Packages: %u\nCores: %u\nThreads per core: %u\nLogical processors: %u\n"
               "Not readable: %u\n\n",
               topology.packages, topology.cores, topology.threads_per_core, topology.logical,
               topology.unreadable);
  const cpuidlib::Snapshot& tested = machine.processors[machine.tested].snapshot;
  std::string cacheHeader;
  std::vector<std::vector<int>> instances;
  for (int c = 0; c < cpuidlib::CacheCount(tested); ++c) {
    cacheHeader += (c == 0 ? "" : ":") + CacheName(tested.caches[c]);
    instances.push_back(CacheInstances(machine, c));
  }
  // Without caches, no column for them; without core complexes, none for
  // those.
  const bool caches = !instances.empty();
  bool complexes = false;
  for (const cpuidlib::LogicalProcessor& p : machine.processors) {
    for (uint32_t l = 0; p.readable != 0 && l < p.snapshot.topology_level_count; ++l) {
      if (p.snapshot.topology_levels[l].type == CPUIDLIB_LEVEL_COMPLEX) complexes = true;
    }
  }
  const auto layout = [&](Row row) {
    if (!caches) row.erase(row.begin() + 6);
    if (!complexes) row.erase(row.begin() + 3);
    return row;
  };
  std::vector<Row> rows = {layout({"CPU", "SOCKET", "DIE", "COMPLEX", "CORE", "THREAD", cacheHeader,
                                   "APICID", "TYPE", "READ", "MICROARCHITECTURE"})};
  for (size_t i = 0; i < machine.processors.size(); ++i) {
    const cpuidlib::LogicalProcessor& p = machine.processors[i];
    if (p.readable == 0) {
      rows.push_back(
          layout({std::to_string(p.cpu), "-", "-", "-", "-", "-", "-", "-", "-", "no", "-"}));
      continue;
    }
    std::string cells;
    for (size_t c = 0; c < instances.size(); ++c) {
      cells += (c == 0 ? "" : ":") +
               (instances[c][i] >= 0 ? std::to_string(instances[c][i]) : std::string("-"));
    }
    const char* type = CoreTypeName(p.snapshot.core_type);
    const char* microarchitecture = cpuidlib::Microarchitecture(p.snapshot);
    rows.push_back(
        layout({std::to_string(p.cpu), std::to_string(p.package), std::to_string(p.die),
                std::to_string(p.complex), std::to_string(p.core), std::to_string(p.thread), cells,
                std::to_string(p.snapshot.apic_id), type != nullptr ? type : "-", "yes",
                microarchitecture != nullptr ? microarchitecture : "-"}));
  }
  // The cache column, TYPE and the microarchitecture, last as its names
  // hold blanks, are aligned to the left.
  const unsigned typeColumn = rows[0].size() - 3;
  WriteTable(output, rows,
             (caches ? 1u << (typeColumn - 2) : 0u) | 1u << typeColumn | 1u << (typeColumn + 2));
}
