// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "caches/cache_corrections.h"
#include "features/feature_corrections.h"
#include "signatures/signature_key.h"

namespace cpuidlib {

namespace {

std::string Describe(const SignatureKey& k) {
  return "family " + std::to_string(k.family.first) + "-" + std::to_string(k.family.last) +
         " model " + std::to_string(k.model.first) + "-" + std::to_string(k.model.last) +
         " stepping " + std::to_string(k.stepping.first) + "-" + std::to_string(k.stepping.last);
}

// The corrections stand on the identity table's matcher: of the rows about
// one feature (or one cache) that match a processor, the most specific
// decides, so any two such rows must be apart or one strictly within the
// other.
TEST(SignatureTables, CorrectionRowsOfOneFeatureAreApartOrNested) {
  for (size_t i = 0; i < kFeatureCorrectionCount; ++i) {
    for (size_t j = i + 1; j < kFeatureCorrectionCount; ++j) {
      const FeatureCorrection& a = kFeatureCorrections[i];
      const FeatureCorrection& b = kFeatureCorrections[j];
      if (a.feature != b.feature || Disjoint(a.key, b.key)) continue;
      EXPECT_NE(Contains(a.key, b.key), Contains(b.key, a.key))
          << Describe(a.key) << " and " << Describe(b.key);
    }
  }
  for (const CacheErratum& a : kCacheErrata) {
    for (const CacheErratum& b : kCacheErrata) {
      if (&a == &b || Disjoint(a.key, b.key)) continue;
      EXPECT_NE(Contains(a.key, b.key), Contains(b.key, a.key))
          << Describe(a.key) << " and " << Describe(b.key);
    }
  }
}

}  // namespace

}  // namespace cpuidlib
