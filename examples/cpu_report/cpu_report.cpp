// SPDX-License-Identifier: MIT
// Another project's use of the installed library: the vendor, the name and
// whether SSE2 is there, of this processor or of one recorded in a dump.
#include <cpuid_library/dump_reader.h>
#include <cpuid_library/processor_id.h>
#include <cpuid_library/text_util.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  cpuidlib::RecordedProcessor recorded;
  cpuidlib::Processor* processor = &cpuidlib::HardwareProcessor();
  if (argc == 2) {
    std::string error;
    if (!cpuidlib::LoadDump(argv[1], &recorded, &error)) {
      std::fprintf(stderr, "cpu_report: %s: %s\n", argv[1], error.c_str());
      return 2;
    }
    processor = &recorded;
  }
  if (cpuidlib::IsCpuidSupported(*processor) == 0) {
    std::puts("no CPUID");
    return 0;
  }
  char text[128];
  std::printf("vendor: %s\n", cpuidlib::GetProcessorVendor(*processor, text));
  cpuidlib::GetProcessorBrand(*processor, text);
  std::printf("name: %s\n", cpuidlib::CollapseWhitespace(text));
  cpuidlib::ProcessorFeatures features;
  cpuidlib::GetProcessorFeatures(*processor, &features);
  std::printf("sse2: %s\n", features.sse2 == 1 ? "yes" : "no");
  return 0;
}
