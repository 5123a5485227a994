/* SPDX-License-Identifier: MIT */
#ifndef CPUID_LIBRARY_PROCESSOR_FEATURES_H
#define CPUID_LIBRARY_PROCESSOR_FEATURES_H

#include <stdint.h>

/* Each field is exactly 1 when the extension is present, else 0. The same
   record serves C (cpuidlib_processor_features) and C++
   (cpuidlib::ProcessorFeatures). */
typedef struct cpuidlib_processor_features {
  uint32_t sse42;
  uint32_t sse41;
  uint32_t sse3;
  uint32_t sse2;
  uint32_t sse;
  uint32_t mmx;
} cpuidlib_processor_features;

#ifdef __cplusplus
namespace cpuidlib {
typedef cpuidlib_processor_features ProcessorFeatures;
}
#endif

#endif
