// SPDX-License-Identifier: MIT
#include "result_labels.h"

#include "processor_report.h"
#include "resource_ids.h"

HWND controlHandles[kControlCount];

namespace {

cpuidlib::Processor* testedProcessor;

}  // namespace

void SetTestedProcessor(cpuidlib::Processor* processor) { testedProcessor = processor; }

cpuidlib::Processor& TestedProcessor() {
  return testedProcessor != nullptr ? *testedProcessor : cpuidlib::HardwareProcessor();
}

void RunProcessorTest(cpuidlib::Processor& processor) {
  ProcessorReport report;
  MakeProcessorReport(processor, &report);
  ReportRow rows[kReportRowCount];
  ReportRows(report, rows);
  for (const ReportRow& row : rows) {
    if (row.text != nullptr)
      SetWindowTextA(controlHandles[row.valueLabel - IDC_FIRST_CONTROL], row.text);
  }
}

void RunProcessorTest() { RunProcessorTest(TestedProcessor()); }
