// SPDX-License-Identifier: MIT
#pragma once

// The texts the test run shows in the value labels.
inline constexpr char kCpuidSupported[] = "CPUID is supported";
inline constexpr char kCpuidNotSupported[] = "CPUID not supported";

struct FeatureTexts {
  const char* supported;
  const char* notSupported;
};

// In the order of the labels, SSE4.2 first, and of ProcessorFeatures.
inline constexpr FeatureTexts kFeatureTexts[] = {
    {"SSE4.2 Supported", "SSE4.2 Not Supported"},
    {"SSE4.1 Supported", "SSE4.1 Not Supported"},
    {"SSE3 Supported", "SSE3 Not Supported"},
    {"SSE2 Supported", "SSE2 Not Supported"},
    {"SSE Supported", "SSE Not Supported"},
    {"MMX Supported", "MMX Not Supported"},
};
