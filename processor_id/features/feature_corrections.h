// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "features/feature_table.h"
#include "signatures/signature_key.h"

namespace cpuidlib {

// A feature that the processors of a signature report falsely: absent, or
// told by another bit (leaf 0xFFFFFFFF for none).
struct FeatureCorrection {
  SignatureKey key;
  cpuidlib_feature feature;
  uint32_t leaf;
  Register reg;
  uint32_t bit;
};

extern const FeatureCorrection kFeatureCorrections[];
extern const size_t kFeatureCorrectionCount;

// Corrects the feature bits of processors that Intel or AMD document as
// reporting them falsely. The snapshot's vendor, signature and raw leaves
// are filled; its has bits are changed.
void CorrectFeatures(cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
