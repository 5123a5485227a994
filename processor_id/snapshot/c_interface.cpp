// SPDX-License-Identifier: MIT
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/processor_id.h>
#include <cpuid_library/text_util.h>

extern "C" {

int32_t cpuidlib_is_cpuid_supported(void) { return cpuidlib::IsCpuidSupported(); }

char* cpuidlib_get_processor_vendor(char* buffer) { return cpuidlib::GetProcessorVendor(buffer); }

void cpuidlib_get_processor_brand(char* buffer) { cpuidlib::GetProcessorBrand(buffer); }

void cpuidlib_get_processor_features(cpuidlib_processor_features* record) {
  cpuidlib::GetProcessorFeatures(record);
}

int32_t cpuidlib_copy_string(const char* source, char* destination) {
  return cpuidlib::CopyString(source, destination);
}

char* cpuidlib_collapse_whitespace(char* text) { return cpuidlib::CollapseWhitespace(text); }

const char* cpuidlib_version(void) { return CPUIDLIB_VERSION_STRING; }
}
