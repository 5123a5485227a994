// SPDX-License-Identifier: MIT
#include "feature_table.h"

#include <string.h>

#include <cpuid_library/snapshot.h>

#include "snapshot_bits.h"

namespace cpuidlib {

int FeatureCount() { return CPUIDLIB_FEATURE_COUNT; }

const char* FeatureName(Feature feature) {
  if (!IsFeature(feature)) return nullptr;
  return kFeatureTable[feature].name;
}

bool GetFeatureInfo(Feature feature, FeatureInfo* info) {
  if (!IsFeature(feature)) return false;
  const FeatureRow& row = kFeatureTable[feature];
  *info = FeatureInfo{row.name,    row.leaf,    row.subleaf, static_cast<uint32_t>(row.reg),
                      row.bit,     row.vendors, row.xcr0State};
  return true;
}

bool FindFeature(const char* name, Feature* feature) {
  if (name == nullptr) return false;
  for (int i = 0; i < CPUIDLIB_FEATURE_COUNT; ++i) {
    if (strcmp(kFeatureTable[i].name, name) == 0) {
      *feature = static_cast<Feature>(i);
      return true;
    }
  }
  return false;
}

bool FeatureNeedsPermission(Feature feature) {
#if defined(__linux__)
  return IsFeature(feature) &&
         (kFeatureTable[feature].xcr0State & xstate::kTileData) != 0;
#else
  (void)feature;
  return false;
#endif
}

}  // namespace cpuidlib
