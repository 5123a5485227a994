// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "signatures/row_text.h"

namespace cpuidlib {

struct Range {
  uint32_t first, last;
};

inline constexpr Range kAnyValue{0, 0xFFFFFFFF};
inline constexpr uint32_t kAnyCoreType = CPUIDLIB_ANY_CORE_TYPE;

// Which processors a row of a signature table is about: a vendor, family,
// model and stepping range, and only where those name several designs, a
// text of the brand string, the core count, the L2's size or the core type.
struct SignatureKey {
  uint32_t vendors;  // CPUIDLIB_VENDOR_* bits
  Range family;      // as Linux shows family and model
  Range model;
  Range stepping;
  // A model number, such as "8705G": patterns are never texts of one
  // another, so that no brand string holds two of them.
  RowText<28> brand;
  Range cores = kAnyValue;  // of the package, as the processor counts them
  Range l2Kilobytes = kAnyValue;
  uint32_t coreType = kAnyCoreType;  // a CPUIDLIB_CORE_* value
};

// What the keys are matched against. A fact not known is 0 (the brand
// nullptr), which only rows that leave it open match.
struct ProcessorFacts {
  uint32_t vendor;
  cpuidlib_signature signature;
  const char* brand;
  uint32_t cores;
  uint32_t l2Kilobytes;
  uint32_t coreType;
};

// Without the C library, which an MSVC program may link this without.
bool Holds(const char* text, const char* part);
constexpr bool SameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

bool Matches(const SignatureKey& key, const ProcessorFacts& facts);
// Whether the key's vendor, family, model and stepping match: then its
// brand pattern or core count, where it has one, decides.
bool MatchesSignature(const SignatureKey& key, const ProcessorFacts& facts);
// Whether every processor that inner matches, outer matches too.
bool Contains(const SignatureKey& outer, const SignatureKey& inner);
// Whether no processor matches both.
bool Disjoint(const SignatureKey& a, const SignatureKey& b);

// The row of a table (of those the filter takes) whose key matches and lies
// within every other matching row's, or nullptr. The tables' rows are
// pairwise disjoint or one within the other, never equal, so the matching
// rows nest and the most specific is unique.
template <typename Row, typename Filter>
const Row* MostSpecific(const Row* rows, size_t count, const ProcessorFacts& facts, Filter filter) {
  const Row* best = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const Row& row = rows[i];
    if (filter(row) && Matches(row.key, facts) && (best == nullptr || Contains(best->key, row.key)))
      best = &row;
  }
  return best;
}

template <typename Row>
const Row* MostSpecific(const Row* rows, size_t count, const ProcessorFacts& facts) {
  return MostSpecific(rows, count, facts, [](const Row&) { return true; });
}

}  // namespace cpuidlib
