// SPDX-License-Identifier: MIT
/* A C program's use of the library: this processor's nine rows, as the
   test program prints them, or with --features every feature it has and
   whether a program may use it, as test_cpuid --features lists them. */
#include <cpuid_library/cpuidlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void row(const char* caption, const char* text) { printf("%12s  %s\n", caption, text); }

static void feature_row(const char* caption, const char* name, uint32_t present) {
  printf("%12s  %s %s\n", caption, name, present == 1 ? "Supported" : "Not Supported");
}

static const char* state_text(const cpuidlib_snapshot* snapshot, cpuidlib_feature feature) {
  cpuidlib_feature_info info;
  switch (cpuidlib_get_feature_state(snapshot, feature)) {
    case CPUIDLIB_FEATURE_USABLE:
      return cpuidlib_feature_needs_permission(feature)
                 ? "usable once requested (arch_prctl ARCH_REQ_XCOMP_PERM)"
                 : "usable";
    case CPUIDLIB_FEATURE_NOT_ENABLED:
      return "present, not enabled by the OS";
    case CPUIDLIB_FEATURE_STATE_UNKNOWN:
      return cpuidlib_get_feature_info(feature, &info) == 1 && info.xss_state != 0
                 ? "present, OS support not shown by CPUID (IA32_XSS)"
                 : "present, OS support unknown (no XCR0 in the dump)";
    default:
      return NULL;
  }
}

static int list_features(void) {
  cpuidlib_snapshot snapshot;
  int32_t i;
  cpuidlib_fill_snapshot(&snapshot);
  for (i = 0; i < cpuidlib_feature_count(); ++i) {
    const char* state = state_text(&snapshot, (cpuidlib_feature)i);
    if (state != NULL) printf("%-20s %s\n", cpuidlib_feature_name((cpuidlib_feature)i), state);
  }
  if (cpuidlib_find_feature("sse2") != CPUIDLIB_FEATURE_SSE2) return 1;
  return 0;
}

/* The machine's counts, as the program's --topology begins. */
static int show_machine(void) {
  uint32_t count = 0;
  cpuidlib_logical_processor* processors;
  cpuidlib_machine_topology topology;
  if (cpuidlib_fill_machine(NULL, 0, &count) != 0) return 1;
  processors = calloc(count, sizeof *processors);
  if (processors == NULL || cpuidlib_fill_machine(processors, count, &count) != 1) {
    free(processors);
    return 1;
  }
  cpuidlib_get_machine_topology(processors, count, &topology);
  printf("Packages: %u\nCores: %u\nThreads per core: %u\nLogical processors: %u\n",
         (unsigned)topology.packages, (unsigned)topology.cores, (unsigned)topology.threads_per_core,
         (unsigned)topology.logical);
  free(processors);
  return 0;
}

int main(int argc, char** argv) {
  char text[128];
  cpuidlib_processor_features features;
  if (strcmp(cpuidlib_version(), CPUIDLIB_VERSION_STRING) != 0) {
    fprintf(stderr, "c_report: library %s, headers %s\n", cpuidlib_version(),
            CPUIDLIB_VERSION_STRING);
    return 1;
  }
  if (argc == 2 && strcmp(argv[1], "--features") == 0) return list_features();
  if (argc == 2 && strcmp(argv[1], "--machine") == 0) return show_machine();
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
