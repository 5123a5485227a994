#include "test_run.h"

#include "processor_id.h"
#include "resource_ids.h"
#include "result_texts.h"
#include "text_util.h"

HWND controlHandles[kControlCount];

namespace {

enum ValueLabel { kCpuidLabel, kVendorLabel, kNameLabel, kFirstFeatureLabel };

void SetLabel(int label, const char* text) {
  SetWindowTextA(controlHandles[IDC_CPUID_VALUE - IDC_FIRST_CONTROL + label], text);
}

}  // namespace

void RunProcessorTest(Processor& processor) {
  if (IsCpuidSupported(processor) == 0) {
    SetLabel(kCpuidLabel, kCpuidNotSupported);
    return;
  }
  SetLabel(kCpuidLabel, kCpuidSupported);

  char text[128];
  text[0] = text[1] = '\0';
  SetLabel(kVendorLabel, GetProcessorVendor(processor, text));

  GetProcessorBrand(processor, text);
  SetLabel(kNameLabel, CollapseWhitespace(text));

  ProcessorFeatures features;
  GetProcessorFeatures(processor, &features);
  const uint32_t fields[] = {features.sse42, features.sse41, features.sse3,
                             features.sse2,  features.sse,   features.mmx};
  for (int i = 0; i < 6; ++i) {
    const FeatureTexts& texts = kFeatureTexts[i];
    SetLabel(kFirstFeatureLabel + i, fields[i] == 1 ? texts.supported : texts.notSupported);
  }
}

void RunProcessorTest() { RunProcessorTest(TestedProcessor()); }
