// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/processor_id.h>

#include "resource_ids.h"

// The six extension rows of the dialog, in the order of its labels and of
// the record's fields. The dialog template draws the captions; the texts are
// what the value labels show. The texts lie in the rows, so that the table
// needs no pointer written by the dynamic loader at each start.
struct ExtensionRow {
  uint32_t cpuidlib::ProcessorFeatures::*field;
  char caption[8];
  char supported[24];
  char notSupported[24];
  char jsonKey[8];
  int valueLabel;
};

inline constexpr ExtensionRow kExtensionRows[] = {
    {&cpuidlib::ProcessorFeatures::sse42, "SSE 4.2", "SSE4.2 Supported", "SSE4.2 Not Supported",
     "sse4.2", IDC_SSE42_VALUE},
    {&cpuidlib::ProcessorFeatures::sse41, "SSE 4.1", "SSE4.1 Supported", "SSE4.1 Not Supported",
     "sse4.1", IDC_SSE41_VALUE},
    {&cpuidlib::ProcessorFeatures::sse3, "SSE 3", "SSE3 Supported", "SSE3 Not Supported", "sse3",
     IDC_SSE3_VALUE},
    {&cpuidlib::ProcessorFeatures::sse2, "SSE 2", "SSE2 Supported", "SSE2 Not Supported", "sse2",
     IDC_SSE2_VALUE},
    {&cpuidlib::ProcessorFeatures::sse, "SSE", "SSE Supported", "SSE Not Supported", "sse",
     IDC_SSE_VALUE},
    {&cpuidlib::ProcessorFeatures::mmx, "MMX", "MMX Supported", "MMX Not Supported", "mmx",
     IDC_MMX_VALUE},
};

inline constexpr int kExtensionRowCount = sizeof kExtensionRows / sizeof kExtensionRows[0];
