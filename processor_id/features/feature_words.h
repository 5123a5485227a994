// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "features/feature_table.h"

namespace cpuidlib {

// The feature table folded, when the library is built, into what decodes a
// whole word of the record at once: runs of rows that take consecutive bits
// of one register for one set of vendors, each a shift and a mask, and for
// each OS state the words' bits of the features that need it.

struct FeatureSpan {
  uint32_t mask;  // the run's bits in its word
  uint32_t vendors;
  uint8_t word;
  uint8_t snapshotLeaf;
  Register reg;
  int8_t shift;  // register bit minus word bit
};

constexpr bool SameSpan(const FeatureRow& a, size_t fa, const FeatureRow& b, size_t fb) {
  return fa / 32 == fb / 32 && a.snapshotLeaf == b.snapshotLeaf && a.reg == b.reg &&
         a.vendors == b.vendors && int{a.bit} - int(fa % 32) == int{b.bit} - int(fb % 32);
}

constexpr size_t CountSpans() {
  size_t spans = 0;
  for (size_t f = 0; f < CPUIDLIB_FEATURE_COUNT; ++f) {
    if (f == 0 || !SameSpan(kFeatureTable[f - 1], f - 1, kFeatureTable[f], f)) ++spans;
  }
  return spans;
}

template <typename Item, size_t N>
struct Table {
  Item items[N];
};

constexpr Table<FeatureSpan, CountSpans()> MakeSpans() {
  Table<FeatureSpan, CountSpans()> spans{};
  size_t n = 0;
  for (size_t f = 0; f < CPUIDLIB_FEATURE_COUNT; ++f) {
    const FeatureRow& row = kFeatureTable[f];
    if (f == 0 || !SameSpan(kFeatureTable[f - 1], f - 1, row, f)) {
      spans.items[n++] = FeatureSpan{0,
                                     row.vendors,
                                     static_cast<uint8_t>(f / 32),
                                     row.snapshotLeaf,
                                     row.reg,
                                     static_cast<int8_t>(int{row.bit} - int(f % 32))};
    }
    spans.items[n - 1].mask |= uint32_t{1} << (f % 32);
  }
  return spans;
}

inline constexpr auto kFeatureSpans = MakeSpans();

constexpr uint32_t SpanBits(const FeatureSpan& span, uint32_t value) {
  return (span.shift >= 0 ? value >> span.shift : value << -span.shift) & span.mask;
}

constexpr bool SameState(const xstate::OsState& a, const xstate::OsState& b) {
  return a.xcr0 == b.xcr0 && a.xss == b.xss;
}

// The OS states the rows need, each with the features that need it.
struct StateWords {
  xstate::OsState state;  // NONE: the features that need none
  uint32_t words[CPUIDLIB_FEATURE_WORDS];
};

constexpr size_t CountStates() {
  size_t states = 0;
  for (size_t f = 0; f < CPUIDLIB_FEATURE_COUNT; ++f) {
    bool seen = false;
    for (size_t g = 0; g < f; ++g)
      seen = seen || SameState(kFeatureTable[g].state, kFeatureTable[f].state);
    if (!seen) ++states;
  }
  return states;
}

constexpr Table<StateWords, CountStates()> MakeStates() {
  Table<StateWords, CountStates()> states{};
  size_t count = 0;
  for (size_t f = 0; f < CPUIDLIB_FEATURE_COUNT; ++f) {
    const xstate::OsState& state = kFeatureTable[f].state;
    size_t i = 0;
    while (i < count && !SameState(states.items[i].state, state)) ++i;
    if (i == count) states.items[count++].state = state;
    states.items[i].words[f / 32] |= uint32_t{1} << (f % 32);
  }
  return states;
}

inline constexpr auto kFeatureStates = MakeStates();

}  // namespace cpuidlib
