#include "test_run.h"

#include "processor_id.h"
#include "resources/resource_ids.h"
#include "text_util.h"

HWND controlHandles[kControlCount];

namespace {

constexpr const char kCpuidSupported[] = "CPUID is supported";
constexpr const char kCpuidNotSupported[] = "CPUID not supported";

struct FeatureTexts {
  const char* supported;
  const char* notSupported;
};

constexpr FeatureTexts kFeatureTexts[] = {
    {"SSE4.2 Supported", "SSE4.2 Not Supported"},
    {"SSE4.1 Supported", "SSE4.1 Not Supported"},
    {"SSE3 Supported", "SSE3 Not Supported"},
    {"SSE2 Supported", "SSE2 Not Supported"},
    {"SSE Supported", "SSE Not Supported"},
    {"MMX Supported", "MMX Not Supported"},
};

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
