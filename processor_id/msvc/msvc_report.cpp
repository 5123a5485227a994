// SPDX-License-Identifier: MIT
// The library as an MSVC program uses it: built for the MSVC ABI, linked
// without a C runtime, it writes this processor's nine rows as the test
// program prints them. There is no Windows SDK here: the three system
// calls it makes are declared as kernel32 exports them.
#include <cpuid_library/processor_id.h>
#include <cpuid_library/snapshot.h>
#include <cpuid_library/text_util.h>

extern "C" {
__declspec(dllimport) void* __stdcall GetStdHandle(unsigned long handle);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) __declspec(noreturn) void __stdcall ExitProcess(unsigned int code);
}

// The compiler clears large records with memset, which a program without a
// C runtime supplies itself; the volatile store keeps the loop from being
// turned back into a call of memset.
extern "C" void* __cdecl memset(void* destination, int value, decltype(sizeof 0) size) {
  volatile unsigned char* bytes = static_cast<unsigned char*>(destination);
  while (size-- > 0) *bytes++ = static_cast<unsigned char>(value);
  return destination;
}

namespace {

constexpr unsigned long kStandardOutput = static_cast<unsigned long>(-11);

void* output;

void Write(const char* text) {
  unsigned long length = 0;
  while (text[length] != '\0') ++length;
  unsigned long written;
  WriteFile(output, text, length, &written, nullptr);
}

void Row(const char* caption, const char* text) {
  unsigned long length = 0;
  while (caption[length] != '\0') ++length;
  for (; length < 12; ++length) Write(" ");
  Write(caption);
  Write("  ");
  Write(text);
  Write("\n");
}

void FeatureRow(const char* caption, const char* supported, const char* notSupported,
                uint32_t present) {
  Row(caption, present == 1 ? supported : notSupported);
}

}  // namespace

extern "C" void __cdecl ReportEntry() {
  output = GetStdHandle(kStandardOutput);
  if (cpuidlib::IsCpuidSupported() == 0) {
    Row("CPUID", "CPUID not supported");
    ExitProcess(0);
  }
  Row("CPUID", "CPUID is supported");
  char text[128];
  Row("Manufacturer", cpuidlib::GetProcessorVendor(text));
  cpuidlib::GetProcessorBrand(text);
  Row("Processor ID", cpuidlib::CollapseWhitespace(text));
  cpuidlib::ProcessorFeatures features;
  cpuidlib::GetProcessorFeatures(&features);
  FeatureRow("SSE 4.2", "SSE4.2 Supported", "SSE4.2 Not Supported", features.sse42);
  FeatureRow("SSE 4.1", "SSE4.1 Supported", "SSE4.1 Not Supported", features.sse41);
  FeatureRow("SSE 3", "SSE3 Supported", "SSE3 Not Supported", features.sse3);
  FeatureRow("SSE 2", "SSE2 Supported", "SSE2 Not Supported", features.sse2);
  FeatureRow("SSE", "SSE Supported", "SSE Not Supported", features.sse);
  FeatureRow("MMX", "MMX Supported", "MMX Not Supported", features.mmx);
  cpuidlib::Snapshot snapshot;
  cpuidlib::FillSnapshot(&snapshot);
  for (int i = 0; i < cpuidlib::FeatureCount(); ++i) {
    const auto feature = static_cast<cpuidlib::Feature>(i);
    if (!cpuidlib::HasFeature(snapshot, feature)) continue;
    Write(cpuidlib::FeatureName(feature));
    Write(cpuidlib::CanUseFeature(snapshot, feature) ? " 1\n" : " 0\n");
  }
  ExitProcess(0);
}
