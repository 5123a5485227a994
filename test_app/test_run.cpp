// SPDX-License-Identifier: MIT
#include "test_run.h"

#include <cpuid_library/processor_id.h>
#include <cpuid_library/text_util.h>

#include "resource_ids.h"
#include "result_texts.h"

HWND controlHandles[kControlCount];

namespace {

enum ValueLabel { kCpuidLabel, kVendorLabel, kNameLabel, kFirstFeatureLabel };

void SetLabel(int label, const char* text) {
  SetWindowTextA(controlHandles[IDC_CPUID_VALUE - IDC_FIRST_CONTROL + label], text);
}

}  // namespace

void RunProcessorTest(cpuidlib::Processor& processor) {
  if (cpuidlib::IsCpuidSupported(processor) == 0) {
    SetLabel(kCpuidLabel, kCpuidNotSupported);
    return;
  }
  SetLabel(kCpuidLabel, kCpuidSupported);

  char text[128];
  text[0] = text[1] = '\0';
  SetLabel(kVendorLabel, cpuidlib::GetProcessorVendor(processor, text));

  cpuidlib::GetProcessorBrand(processor, text);
  SetLabel(kNameLabel, cpuidlib::CollapseWhitespace(text));

  cpuidlib::ProcessorFeatures features;
  cpuidlib::GetProcessorFeatures(processor, &features);
  const uint32_t fields[] = {features.sse42, features.sse41, features.sse3,
                             features.sse2,  features.sse,   features.mmx};
  for (int i = 0; i < 6; ++i) {
    const FeatureTexts& texts = kFeatureTexts[i];
    SetLabel(kFirstFeatureLabel + i, fields[i] == 1 ? texts.supported : texts.notSupported);
  }
}

void RunProcessorTest() { RunProcessorTest(TestedProcessor()); }
