// SPDX-License-Identifier: MIT
#define CPUIDLIB_NO_INLINE
#include "exported_queries.h"

#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/snapshot.h>

int32_t ExportedHasFeature(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature) {
  return cpuidlib_has_feature(snapshot, feature);
}

int32_t ExportedCanUseFeature(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature) {
  return cpuidlib_can_use_feature(snapshot, feature);
}

bool ExportedCppHasFeature(const cpuidlib_snapshot& snapshot, cpuidlib_feature feature) {
  return cpuidlib::HasFeature(snapshot, feature);
}
