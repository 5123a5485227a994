// SPDX-License-Identifier: MIT
#include "json_report.h"

#include "escape_text.h"
#include "feature_rows.h"

void WriteJsonReport(FILE* output, const ProcessorReport& report) {
  if (!report.cpuid) {
    std::fputs("{\"cpuid\": false}\n", output);
    return;
  }
  std::fprintf(output, "{\"cpuid\": true, \"vendor\": %s, \"name\": %s, \"features\": {",
               text_escape::JsonString(report.vendor).c_str(),
               text_escape::JsonString(report.name).c_str());
  for (int i = 0; i < kFeatureRowCount; ++i) {
    const FeatureRow& row = kFeatureRows[i];
    std::fprintf(output, "%s\"%s\": %s", i == 0 ? "" : ", ", row.jsonKey,
                 report.features.*row.field == 1 ? "true" : "false");
  }
  std::fputs("}}\n", output);
}
