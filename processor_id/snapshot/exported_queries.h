// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

// The library's exported feature queries, as a caller that binds by symbol
// reaches them, for the tests to hold against the inline ones.
int32_t ExportedHasFeature(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature);
int32_t ExportedCanUseFeature(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature);
bool ExportedCppHasFeature(const cpuidlib_snapshot& snapshot, cpuidlib_feature feature);
