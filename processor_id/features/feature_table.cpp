// SPDX-License-Identifier: MIT
#include "features/feature_table.h"

#include <cpuid_library/snapshot.h>

#include "record/snapshot_bits.h"

namespace cpuidlib {

namespace {

// Without the C library: an MSVC program may link this with none.
bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

}  // namespace

int FeatureCount() { return CPUIDLIB_FEATURE_COUNT; }

const char* FeatureName(Feature feature) {
  if (!IsFeature(feature)) return nullptr;
  return kFeatureTable[feature].name.text();
}

bool GetFeatureInfo(Feature feature, FeatureInfo* info) {
  if (!IsFeature(feature)) return false;
  const FeatureRow& row = kFeatureTable[feature];
  *info = FeatureInfo{};
  info->xcr0_state = row.state.xcr0;
  info->xss_state = row.state.xss;
  info->name = row.name.text();
  info->leaf = row.leaf;
  info->subleaf = row.subleaf;
  info->reg = static_cast<uint32_t>(row.reg);
  info->bit = row.bit;
  info->vendors = row.vendors;
  return true;
}

bool FindFeature(const char* name, Feature* feature) {
  if (name == nullptr) return false;
  for (int i = 0; i < CPUIDLIB_FEATURE_COUNT; ++i) {
    if (SameName(kFeatureTable[i].name.text(), name)) {
      *feature = static_cast<Feature>(i);
      return true;
    }
  }
  return false;
}

bool FeatureNeedsPermission(Feature feature) {
#if defined(__linux__)
  return IsFeature(feature) && (kFeatureTable[feature].state.xcr0 & xstate::kTileData) != 0;
#else
  (void)feature;
  return false;
#endif
}

}  // namespace cpuidlib
