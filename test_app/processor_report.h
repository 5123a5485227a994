// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/processor.h>
#include <cpuid_library/processor_id.h>

// What one run of "Test" finds, as plain data of a fixed size: the dialog's
// labels, print mode and JSON are each a rendering of it.
struct ProcessorReport {
  bool cpuid;
  char vendor[16];
  char name[128];  // the brand string or fallback name, its blanks tidied
  cpuidlib::ProcessorFeatures features;
};

// Asks the processor, as "Test" does. Without CPUID only `cpuid` is set.
void MakeProcessorReport(cpuidlib::Processor& processor, ProcessorReport* report);

// One row of the dialog: a caption and its value label's text, or nullptr
// where the run leaves the label as the template made it.
struct ReportRow {
  const char* caption;
  int valueLabel;
  const char* text;
};

// What the dialog template shows in every value label before a run, and
// still shows in all but the first after a run without CPUID.
inline constexpr char kUntestedValue[] = "-";

// The dialog's nine rows, in the order of its labels; without CPUID only
// the first has a text. The texts point into the report or at read-only
// data.
constexpr int kReportRowCount = 9;
void ReportRows(const ProcessorReport& report, ReportRow rows[kReportRowCount]);
