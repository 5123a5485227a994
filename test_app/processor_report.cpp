// SPDX-License-Identifier: MIT
#include "processor_report.h"

#include <cpuid_library/text_util.h>

#include "extension_rows.h"
#include "resource_ids.h"

namespace {

constexpr char kCpuidSupported[] = "CPUID is supported";
constexpr char kCpuidNotSupported[] = "CPUID not supported";

static_assert(3 + kExtensionRowCount == kReportRowCount, "a row for every value label");
static_assert(IDC_LAST_VALUE - IDC_FIRST_VALUE + 1 == kReportRowCount, "a value label per row");

}  // namespace

void MakeProcessorReport(cpuidlib::Processor& processor, ProcessorReport* report) {
  report->cpuid = cpuidlib::IsCpuidSupported(processor) != 0;
  if (!report->cpuid) return;
  cpuidlib::GetProcessorVendor(processor, report->vendor);
  cpuidlib::GetProcessorBrand(processor, report->name);
  cpuidlib::CollapseWhitespace(report->name);
  cpuidlib::GetProcessorFeatures(processor, &report->features);
}

void ReportRows(const ProcessorReport& report, ReportRow rows[kReportRowCount]) {
  const bool cpuid = report.cpuid;
  rows[0] = {"CPUID", IDC_CPUID_VALUE, cpuid ? kCpuidSupported : kCpuidNotSupported};
  rows[1] = {"Manufacturer", IDC_MANUFACTURER_VALUE, cpuid ? report.vendor : nullptr};
  rows[2] = {"Processor ID", IDC_PROCESSOR_ID_VALUE, cpuid ? report.name : nullptr};
  for (int i = 0; i < kExtensionRowCount; ++i) {
    const ExtensionRow& row = kExtensionRows[i];
    const char* text = !cpuid                            ? nullptr
                       : report.features.*row.field == 1 ? row.supported
                                                         : row.notSupported;
    rows[3 + i] = {row.caption, row.valueLabel, text};
  }
}
