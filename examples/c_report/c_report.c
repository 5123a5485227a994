// SPDX-License-Identifier: MIT
/* A C program's use of the library: this processor's nine rows, as the
   test program prints them. */
#include <cpuid_library/cpuidlib.h>

#include <stdio.h>
#include <string.h>

static void row(const char* caption, const char* text) { printf("%12s  %s\n", caption, text); }

static void feature_row(const char* caption, const char* name, uint32_t present) {
  printf("%12s  %s %s\n", caption, name, present == 1 ? "Supported" : "Not Supported");
}

int main(void) {
  char text[128];
  cpuidlib_processor_features features;
  if (strcmp(cpuidlib_version(), CPUIDLIB_VERSION_STRING) != 0) {
    fprintf(stderr, "c_report: library %s, headers %s\n", cpuidlib_version(),
            CPUIDLIB_VERSION_STRING);
    return 1;
  }
  if (cpuidlib_is_cpuid_supported() == 0) {
    row("CPUID", "CPUID not supported");
    return 0;
  }
  row("CPUID", "CPUID is supported");
  row("Manufacturer", cpuidlib_get_processor_vendor(text));
  cpuidlib_get_processor_brand(text);
  row("Processor ID", cpuidlib_collapse_whitespace(text));
  cpuidlib_get_processor_features(&features);
  feature_row("SSE 4.2", "SSE4.2", features.sse42);
  feature_row("SSE 4.1", "SSE4.1", features.sse41);
  feature_row("SSE 3", "SSE3", features.sse3);
  feature_row("SSE 2", "SSE2", features.sse2);
  feature_row("SSE", "SSE", features.sse);
  feature_row("MMX", "MMX", features.mmx);
  return 0;
}
