// SPDX-License-Identifier: MIT
#include "feature_listing.h"

namespace {

const char* StateText(const cpuidlib::Snapshot& snapshot, cpuidlib::Feature feature) {
  switch (cpuidlib::GetFeatureState(snapshot, feature)) {
    case CPUIDLIB_FEATURE_USABLE:
      return cpuidlib::FeatureNeedsPermission(feature)
                 ? "usable once requested (arch_prctl ARCH_REQ_XCOMP_PERM)"
                 : "usable";
    case CPUIDLIB_FEATURE_NOT_ENABLED:
      return "present, not enabled by the OS";
    case CPUIDLIB_FEATURE_STATE_UNKNOWN: {
      cpuidlib::FeatureInfo info;
      return cpuidlib::GetFeatureInfo(feature, &info) && info.xss_state != 0
                 ? "present, OS support not shown by CPUID (IA32_XSS)"
                 : "present, OS support unknown (no XCR0 in the dump)";
    }
    case CPUIDLIB_FEATURE_ABSENT:
    case CPUIDLIB_FEATURE_NOT_READ:  // the listing is given snapshots of the features
      break;
  }
  return nullptr;
}

}  // namespace

void WriteFeatureListing(FILE* output, const cpuidlib::Snapshot& snapshot) {
  for (int i = 0; i < cpuidlib::FeatureCount(); ++i) {
    const auto feature = static_cast<cpuidlib::Feature>(i);
    const char* state = StateText(snapshot, feature);
    if (state != nullptr) std::fprintf(output, "%-20s %s\n", cpuidlib::FeatureName(feature), state);
  }
}
