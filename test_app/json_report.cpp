// SPDX-License-Identifier: MIT
#include "json_report.h"

#include <string>

#include "escape_text.h"
#include "feature_rows.h"

namespace {

std::string Level(int level) { return level > 0 ? std::to_string(level) : "null"; }

void WriteSignature(FILE* output, const cpuidlib::Snapshot& snapshot) {
  const cpuidlib::Signature signature = cpuidlib::GetSignature(snapshot);
  std::fprintf(output,
               "\"signature\": {\"family\": %u, \"model\": %u, \"stepping\": %u, \"eax\": %u}",
               static_cast<unsigned>(signature.family), static_cast<unsigned>(signature.model),
               static_cast<unsigned>(signature.stepping), static_cast<unsigned>(signature.eax));
}

// The signature as its twelve bytes, up to the zero bytes that pad it; the
// name of a well-known one, else the signature itself, or null where no
// base answered.
void WriteHypervisor(FILE* output, const cpuidlib::Snapshot& snapshot) {
  if (!cpuidlib::HypervisorPresent(snapshot)) {
    std::fputs("\"hypervisor\": null", output);
    return;
  }
  char signature[13];
  cpuidlib::GetHypervisorSignature(snapshot, signature);
  std::string text(signature, 12);
  text.erase(text.find_last_not_of('\0') + 1);
  const char* name = cpuidlib::HypervisorName(snapshot);
  const std::string nameText = name != nullptr ? text_escape::JsonString(name)
                               : text.empty()  ? "null"
                                               : text_escape::JsonString(text);
  std::fprintf(output, "\"hypervisor\": {\"signature\": %s, \"name\": %s}",
               text_escape::JsonString(text).c_str(), nameText.c_str());
}

void WriteNames(FILE* output, const char* key, const cpuidlib::Snapshot& snapshot,
                bool (*test)(const cpuidlib::Snapshot&, cpuidlib::Feature)) {
  std::fprintf(output, "\"%s\": [", key);
  const char* separator = "";
  for (int i = 0; i < cpuidlib::FeatureCount(); ++i) {
    const auto feature = static_cast<cpuidlib::Feature>(i);
    if (!test(snapshot, feature)) continue;
    std::fprintf(output, "%s\"%s\"", separator, cpuidlib::FeatureName(feature));
    separator = ", ";
  }
  std::fputs("]", output);
}

}  // namespace

void WriteJsonReport(FILE* output, const ProcessorReport& report,
                     const cpuidlib::Snapshot& snapshot) {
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
  std::fputs("}, ", output);
  WriteSignature(output, snapshot);
  std::fputs(", ", output);
  WriteHypervisor(output, snapshot);
  // What is usable is told only where XCR0 is known.
  uint64_t xcr0;
  const bool osStateKnown = cpuidlib::GetXcr0(snapshot, &xcr0);
  std::fprintf(output, ", \"x86_64_level\": %s, \"x86_64_level_usable\": %s, ",
               Level(cpuidlib::X86_64Level(snapshot)).c_str(),
               osStateKnown ? Level(cpuidlib::X86_64LevelUsable(snapshot)).c_str() : "null");
  WriteNames(output, "flags", snapshot, cpuidlib::HasFeature);
  std::fputs(", ", output);
  if (osStateKnown) {
    WriteNames(output, "usable", snapshot, cpuidlib::CanUseFeature);
  } else {
    std::fputs("\"usable\": null", output);
  }
  std::fputs("}\n", output);
}
