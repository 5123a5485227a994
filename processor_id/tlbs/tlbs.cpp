// SPDX-License-Identifier: MIT
#include "tlbs/tlbs.h"

#include "caches/associativity_codes.h"
#include "caches/leaf2_descriptors.h"
#include "record/leaf_ranges.h"
#include "record/bit_fields.h"
#include "tlbs/tlb_descriptors.h"

namespace cpuidlib {

namespace {

// Far more than any processor has: it bounds one that claims more.
constexpr uint32_t kMaxTlbSubleaves = 32;

struct Found {
  cpuidlib_tlb tlbs[2 * CPUIDLIB_MAX_TLBS];
  size_t count = 0;

  void Add(uint32_t level, uint32_t type, uint32_t pageSizes, uint32_t ways, uint64_t entries,
           uint32_t source, uint32_t sharingIds = 0) {
    if (count == sizeof tlbs / sizeof tlbs[0] || entries == 0) return;
    cpuidlib_tlb& tlb = tlbs[count++];
    tlb = cpuidlib_tlb{};
    tlb.level = static_cast<uint8_t>(level);
    tlb.type = static_cast<uint8_t>(type);
    tlb.page_sizes = static_cast<uint8_t>(pageSizes);
    tlb.source = static_cast<uint8_t>(source);
    tlb.ways = static_cast<uint16_t>(ways);
    tlb.sharing_ids = static_cast<uint16_t>(sharingIds);
    tlb.entries = entries > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(entries);
  }
};

// Leaf 0x18: a TLB each valid sub-leaf up to sub-leaf 0's EAX; type 0 is an
// invalid one, and the valid ones need not follow each other.
void ReadLeaf18(AskOnce& processor, Found* found) {
  const uint32_t highest = processor.CpuidSubleaf(0x18, 0).eax;
  for (uint32_t n = 0; n <= highest && n < kMaxTlbSubleaves; ++n) {
    const CpuidRegisters r = processor.CpuidSubleaf(0x18, n);
    const uint32_t type = Bits(r.edx, 0, 5);
    if (type == 0 || type > CPUIDLIB_TLB_STORE) continue;
    const uint32_t ways = Bits(r.ebx, 16, 16);
    const bool fully = Bits(r.edx, 8, 1) != 0;
    found->Add(Bits(r.edx, 5, 3), type, Bits(r.ebx, 0, 4), fully ? 0 : ways, uint64_t{ways} * r.ecx,
               CPUIDLIB_TLB_FROM_LEAF_18, Bits(r.edx, 14, 12) + 1);
  }
}

void ReadDescriptors(AskOnce& processor, Found* found) {
  ForEachLeaf2Descriptor(processor, [&](uint32_t descriptor) {
    for (const TlbDescriptor& known : kTlbDescriptors) {
      if (known.descriptor != descriptor) continue;
      found->Add(known.level, known.type, known.pageSizes, known.ways, known.entries,
                 CPUIDLIB_TLB_FROM_DESCRIPTOR);
    }
  });
}

constexpr uint32_t kLargePages = CPUIDLIB_PAGE_2M | CPUIDLIB_PAGE_4M;

// 0x80000005: a data TLB in [31:16] and an instruction TLB in [15:0], each
// ways (0xFF fully associative, 0 none) above entries.
void AddL1Pair(uint32_t value, uint32_t pageSizes, Found* found) {
  const uint32_t halves[2][2] = {{CPUIDLIB_TLB_DATA, Bits(value, 16, 16)},
                                 {CPUIDLIB_TLB_INSTRUCTION, Bits(value, 0, 16)}};
  for (const auto& half : halves) {
    const uint32_t ways = Bits(half[1], 8, 8);
    if (ways == 0) continue;
    found->Add(1, half[0], pageSizes, ways == 0xFF ? 0 : ways, Bits(half[1], 0, 8),
               CPUIDLIB_TLB_FROM_LEAF_80000005);
  }
}

// 0x80000006 and 0x80000019: a data TLB in [31:16] and an instruction TLB
// in [15:0], each an associativity code [15:12] (0: disabled) above
// entries [11:0]. Where AMD's code gives a range of ways, its least.
void AddCodedPair(const WaysOfCode (&table)[16], uint32_t level, uint32_t value, uint32_t pageSizes,
                  Found* found) {
  const uint32_t halves[2][2] = {{CPUIDLIB_TLB_DATA, Bits(value, 16, 16)},
                                 {CPUIDLIB_TLB_INSTRUCTION, Bits(value, 0, 16)}};
  for (const auto& half : halves) {
    const WaysOfCode& ways = table[Bits(half[1], 12, 4)];
    if (ways.kind == WaysOfCode::kNone || ways.kind == WaysOfCode::kElsewhere) continue;
    found->Add(level, half[0], pageSizes,
               ways.kind == WaysOfCode::kUnknown ? CPUIDLIB_TLB_WAYS_NOT_SAID : ways.ways,
               Bits(half[1], 0, 12), CPUIDLIB_TLB_FROM_LEAF_80000005);
  }
}

void ReadExtended(AskOnce& processor, const cpuidlib_snapshot& s, Found* found) {
  const uint32_t highest = HighestLeaf(s, 0x80000000);
  const WaysOfCode(&table)[16] =
      IsVendor(s, CPUIDLIB_VENDOR_AMD | CPUIDLIB_VENDOR_HYGON) ? kAmdWays : kIntelWays;
  const CpuidRegisters l1 = processor.Cpuid(0x80000005);
  AddL1Pair(l1.ebx, CPUIDLIB_PAGE_4K, found);
  AddL1Pair(l1.eax, kLargePages, found);
  if (highest >= 0x80000006) {
    const CpuidRegisters l2 = processor.Cpuid(0x80000006);
    AddCodedPair(table, 2, l2.ebx, CPUIDLIB_PAGE_4K, found);
    AddCodedPair(table, 2, l2.eax, kLargePages, found);
  }
  if (highest >= 0x80000019) {
    const CpuidRegisters huge = processor.Cpuid(0x80000019);
    AddCodedPair(table, 1, huge.eax, CPUIDLIB_PAGE_1G, found);
    AddCodedPair(table, 2, huge.ebx, CPUIDLIB_PAGE_1G, found);
  }
}

bool Before(const cpuidlib_tlb& a, const cpuidlib_tlb& b) {
  if (a.level != b.level) return a.level < b.level;
  if (a.type != b.type) return a.type < b.type;
  return a.page_sizes < b.page_sizes;
}

}  // namespace

void ReadTlbs(AskOnce& processor, cpuidlib_snapshot* s) {
  Found found;
  if (IsVendor(*s, CPUIDLIB_VENDOR_INTEL)) {
    if (HasLeaf(*s, 0x18)) ReadLeaf18(processor, &found);
    if (found.count == 0 && HasLeaf(*s, 2)) ReadDescriptors(processor, &found);
  } else if (HasLeaf(*s, 0x80000005)) {
    // Intel reserves these; other vendors lay them out as AMD does.
    ReadExtended(processor, *s, &found);
  }
  // By level, then type, then page size: a few, in place.
  for (size_t i = 1; i < found.count; ++i) {
    for (size_t j = i; j > 0 && Before(found.tlbs[j], found.tlbs[j - 1]); --j) {
      const cpuidlib_tlb swapped = found.tlbs[j - 1];
      found.tlbs[j - 1] = found.tlbs[j];
      found.tlbs[j] = swapped;
    }
  }
  s->facts.tlb_count = 0;
  for (size_t i = 0; i < found.count && i < CPUIDLIB_MAX_TLBS; ++i) {
    s->facts.tlbs[s->facts.tlb_count++] = found.tlbs[i];
  }
}

}  // namespace cpuidlib
