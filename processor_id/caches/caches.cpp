// SPDX-License-Identifier: MIT
#include "caches/caches.h"

#include "record/bit_fields.h"
#include "caches/associativity_codes.h"
#include "caches/cache_corrections.h"
#include "caches/cache_descriptors.h"
#include "caches/leaf2_descriptors.h"
#include "record/leaf_ranges.h"
#include "record/snapshot_bits.h"
#include "record/snapshot_leaves.h"

namespace cpuidlib {

namespace {

constexpr uint32_t kExtendedBase = 0x80000000;
constexpr uint32_t kTopologyExtensions = 1u << 22;  // 0x80000001 ECX
// Far more than any processor has: they bound a processor that never ends
// its list.
constexpr uint32_t kMaxCacheSubleaves = 16;

constexpr uint32_t kSourceFlags =
    CPUIDLIB_CACHE_CORRECTED | CPUIDLIB_CACHE_WAYS_AT_LEAST | CPUIDLIB_CACHE_WAYS_UNKNOWN;

// The sources from the best to the worst, whatever their public numbers.
constexpr uint32_t kSourcesBestFirst[] = {
    CPUIDLIB_CACHE_FROM_LEAF_4, CPUIDLIB_CACHE_FROM_DESCRIPTOR, CPUIDLIB_CACHE_FROM_LEAF_80000005};
constexpr size_t kSourceCount = sizeof kSourcesBestFirst / sizeof kSourcesBestFirst[0];

constexpr size_t RankOf(uint32_t source) {
  for (size_t rank = 0; rank < kSourceCount; ++rank) {
    if (kSourcesBestFirst[rank] == (source & ~kSourceFlags)) return rank;
  }
  return kSourceCount;
}

struct Found {
  cpuidlib_cache caches[3 * CPUIDLIB_MAX_CACHES];
  size_t count = 0;

  // A better source is never replaced by a worse one.
  void Add(const cpuidlib_cache& cache) {
    for (size_t i = 0; i < count; ++i) {
      if (caches[i].level != cache.level || caches[i].type != cache.type) continue;
      if (RankOf(caches[i].source) > RankOf(cache.source)) caches[i] = cache;
      return;
    }
    if (count < sizeof caches / sizeof caches[0]) caches[count++] = cache;
  }
};

// A size that does not fit the record's 32 bits is not said: only a hostile
// answer has one.
uint32_t SizeOrZero(uint64_t bytes) {
  return bytes <= UINT32_MAX ? static_cast<uint32_t>(bytes) : 0;
}

// ways 0 is a fully associative cache, unless flags says the ways are not
// known exactly; sets then stay unsaid.
cpuidlib_cache Cache(uint32_t level, uint32_t type, uint32_t kilobytes, uint32_t ways,
                     uint32_t line, uint32_t source, uint32_t flags = 0) {
  cpuidlib_cache cache{};
  cache.level = level;
  cache.type = type;
  cache.size = SizeOrZero(uint64_t{kilobytes} * 1024);
  cache.ways = ways;
  cache.line = line;
  if (flags == 0 && ways == 0 && line != 0) cache.sets = 1;
  if (flags == 0 && ways != 0 && line != 0 && cache.size % (ways * line) == 0)
    cache.sets = cache.size / (ways * line);
  cache.partitions = 1;
  cache.inclusive = -1;
  cache.source = source | flags;
  return cache;
}

// Leaf 4 and 0x8000001D: one sub-leaf a cache, until a null type.
void ReadDeterministic(AskOnce& processor, uint32_t leaf, Found* found) {
  for (uint32_t subleaf = 0; subleaf < kMaxCacheSubleaves; ++subleaf) {
    const CpuidRegisters r = processor.CpuidSubleaf(leaf, subleaf);
    const uint32_t type = Bits(r.eax, 0, 5);
    if (type == 0) return;
    if (type > CPUIDLIB_CACHE_UNIFIED) continue;
    cpuidlib_cache cache{};
    cache.level = Bits(r.eax, 5, 3);
    cache.type = type;
    cache.line = Bits(r.ebx, 0, 12) + 1;
    cache.partitions = Bits(r.ebx, 12, 10) + 1;
    const uint32_t ways = Bits(r.ebx, 22, 10) + 1;
    // Every field at its largest makes 2^64 bytes in 2^32 sets. A set of
    // 2^32 bytes or more makes the whole too large; below that, the product
    // fits 64 bits (and needs no division, which MSVC's 32-bit code would
    // take from its C library).
    const uint64_t sets = uint64_t{r.ecx} + 1;
    const uint64_t bytesPerSet = uint64_t{ways} * cache.partitions * cache.line;
    cache.sets = sets <= UINT32_MAX ? static_cast<uint32_t>(sets) : 0;
    cache.size = bytesPerSet <= UINT32_MAX ? SizeOrZero(bytesPerSet * sets) : 0;
    cache.ways = Bits(r.eax, 9, 1) != 0 ? 0 : ways;
    cache.sharing_ids = Bits(r.eax, 14, 12) + 1;
    cache.inclusive = Bits(r.edx, 1, 1) != 0 ? 1 : 0;
    cache.source = CPUIDLIB_CACHE_FROM_LEAF_4;
    found->Add(cache);
  }
}

CacheCorrection CorrectionOf(const cpuidlib_snapshot& s) {
  const ProcessorFacts facts{s.vendor, s.signature, nullptr, 0, 0, CPUIDLIB_CORE_NOT_SAID};
  const CacheErratum* erratum =
      MostSpecific(kCacheErrata, sizeof kCacheErrata / sizeof kCacheErrata[0], facts);
  return erratum != nullptr ? erratum->correction : CacheCorrection::kNone;
}

void ReadDescriptors(AskOnce& processor, CacheCorrection correction, Found* found) {
  ForEachLeaf2Descriptor(processor, [&](uint32_t descriptor) {
    for (const CacheDescriptor& known : kCacheDescriptors) {
      if (known.descriptor != descriptor) continue;
      uint32_t level = known.level;
      if (descriptor == 0x49 && correction == CacheCorrection::kDescriptor49IsL3) level = 3;
      found->Add(Cache(level, static_cast<uint32_t>(known.kind), known.kilobytes, known.ways,
                       known.line, CPUIDLIB_CACHE_FROM_DESCRIPTOR));
    }
  });
}

// 0x80000005's L1 in one register: size in kilobytes [31:24], ways [23:16]
// (0xFF fully associative, 0 none), line [7:0].
void AddL1Layout(uint32_t level, uint32_t type, uint32_t value, uint32_t source, Found* found) {
  const uint32_t ways = Bits(value, 16, 8);
  if (ways == 0 || Bits(value, 24, 8) == 0) return;
  found->Add(
      Cache(level, type, Bits(value, 24, 8), ways == 0xFF ? 0 : ways, Bits(value, 0, 8), source));
}

void AddCoded(const WaysOfCode (&table)[16], uint32_t level, uint32_t kilobytes, uint32_t code,
              uint32_t line, uint32_t source, Found* found) {
  const WaysOfCode& ways = table[code];
  if (ways.kind == WaysOfCode::kNone || ways.kind == WaysOfCode::kElsewhere || kilobytes == 0)
    return;
  const uint32_t flags = ways.kind == WaysOfCode::kAtLeast   ? CPUIDLIB_CACHE_WAYS_AT_LEAST
                         : ways.kind == WaysOfCode::kUnknown ? CPUIDLIB_CACHE_WAYS_UNKNOWN
                                                             : 0;
  found->Add(Cache(level, CPUIDLIB_CACHE_UNIFIED, kilobytes, ways.ways, line, source, flags));
}

// 0x80000005 (L1, not Intel's, who reserve it) and 0x80000006 (L2 in ECX;
// L3 in EDX, AMD's and Hygon's, in units of 512 KB).
void ReadExtended(AskOnce& processor, const cpuidlib_snapshot& s, uint32_t highest, Found* found) {
  const uint32_t source = CPUIDLIB_CACHE_FROM_LEAF_80000005;
  if (highest >= 0x80000005 && (s.vendor & CPUIDLIB_VENDOR_INTEL) == 0) {
    const CpuidRegisters l1 = processor.Cpuid(0x80000005);
    AddL1Layout(1, CPUIDLIB_CACHE_DATA, l1.ecx, source, found);
    AddL1Layout(1, CPUIDLIB_CACHE_INSTRUCTION, l1.edx, source, found);
  }
  if (highest < 0x80000006) return;
  const CpuidRegisters r = processor.Cpuid(0x80000006);
  const bool amd = (s.vendor & (CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON)) != 0;
  const WaysOfCode(&table)[16] = amd ? kAmdWays : kIntelWays;
  const CacheCorrection correction = CorrectionOf(s);
  uint32_t l2Kilobytes = Bits(r.ecx, 16, 16);
  uint32_t l2Source = source;
  if (correction == CacheCorrection::kL2InL1Layout) {
    AddL1Layout(2, CPUIDLIB_CACHE_UNIFIED, r.ecx, source | CPUIDLIB_CACHE_CORRECTED, found);
  } else {
    if (correction == CacheCorrection::kL2Of64KbAs65 && l2Kilobytes == 65) {
      l2Kilobytes = 64;
      l2Source |= CPUIDLIB_CACHE_CORRECTED;
    }
    AddCoded(table, 2, l2Kilobytes, Bits(r.ecx, 12, 4), Bits(r.ecx, 0, 8), l2Source, found);
  }
  if (amd) {
    AddCoded(table, 3, Bits(r.edx, 18, 14) * 512, Bits(r.edx, 12, 4), Bits(r.edx, 0, 8), source,
             found);
  }
}

}  // namespace

void ReadCaches(AskOnce& processor, cpuidlib_snapshot* s) {
  const uint32_t basic = HighestLeaf(*s, 0);
  const uint32_t extended = HighestLeaf(*s, kExtendedBase);
  const size_t ext1 = SnapshotLeafIndex(kExtendedBase + 1, 0);
  const bool amd = (s->vendor & (CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON)) != 0;
  Found found;
  if (amd) {
    if (extended >= 0x8000001D && LeafKept(*s, ext1) &&
        (s->leaves[ext1].ecx & kTopologyExtensions) != 0) {
      ReadDeterministic(processor, 0x8000001D, &found);
    }
  } else if (basic >= 4) {
    ReadDeterministic(processor, 4, &found);
  }
  // Other vendors give leaf 2 other meanings.
  if (found.count == 0 && basic >= 2 && (s->vendor & CPUIDLIB_VENDOR_INTEL) != 0) {
    ReadDescriptors(processor, CorrectionOf(*s), &found);
  }
  if (extended >= 0x80000005) ReadExtended(processor, *s, extended, &found);

  // By level, data before instruction before unified: a few, in place.
  for (size_t i = 1; i < found.count; ++i) {
    for (size_t j = i; j > 0; --j) {
      cpuidlib_cache& a = found.caches[j - 1];
      cpuidlib_cache& b = found.caches[j];
      if (a.level < b.level || (a.level == b.level && a.type <= b.type)) break;
      const cpuidlib_cache swapped = a;
      a = b;
      b = swapped;
    }
  }
  s->cache_count = 0;
  for (size_t i = 0; i < found.count && i < CPUIDLIB_MAX_CACHES; ++i) {
    s->caches[s->cache_count++] = found.caches[i];
  }
}

}  // namespace cpuidlib
