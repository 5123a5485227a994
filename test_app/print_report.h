// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include "processor_report.h"

// Writes the dialog's rows as text, one a line: the caption right-aligned to
// 12 columns, two blanks and the value label's text, escaped.
void WritePrintReport(FILE* output, const ProcessorReport& report);
