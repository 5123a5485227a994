// SPDX-License-Identifier: MIT
#include "print_report.h"

#include <text_escape/escape_text.h>

void WritePrintReport(FILE* output, const ProcessorReport& report) {
  ReportRow rows[kReportRowCount];
  ReportRows(report, rows);
  for (const ReportRow& row : rows) {
    std::fprintf(output, "%12s  %s\n", row.caption,
                 text_escape::EscapeText(row.text != nullptr ? row.text : kUntestedValue).c_str());
  }
}
