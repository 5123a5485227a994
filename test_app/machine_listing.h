// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "machine_view.h"

// As lscpu writes sizes: the largest unit of 1024 that leaves at least 1,
// and one decimal where it is not a whole number ("1.3M", "512B").
std::string HumanSize(uint64_t bytes);

// All instances of the tested processor's cache of that index across the
// machine: how many, and their bytes together, each instance as large as
// its own processor says (known: every one says).
struct CacheTotal {
  uint64_t bytes;
  int instances;  // 0 where how they are shared is not known
  bool known;
};
CacheTotal TotalOfCache(const MachineView& machine, int cache);

// The tested processor's caches as lscpu -C lays them out: NAME ONE-SIZE
// ALL-SIZE WAYS TYPE LEVEL SETS PHY-LINE COHERENCY-SIZE, sizes in K, M and
// G of 1024, "-" where a value is not known.
void WriteCacheListing(FILE* output, const MachineView& machine);

// The machine's counts, then its logical processors as lscpu -e lays them
// out: CPU SOCKET DIE CORE THREAD L1d:L1i:L2:L3 APICID TYPE READ.
void WriteTopologyListing(FILE* output, const MachineView& machine);
