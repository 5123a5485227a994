// SPDX-License-Identifier: MIT
#include "json_report.h"

#include <iterator>

#include "resource_ids.h"
#include "result_texts.h"

namespace {

std::string LabelText(HWND dialog, int id) {
  char text[256];
  GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

const char* Boolean(bool value) { return value ? "true" : "false"; }

// The names of the features, in the order of the labels.
constexpr const char* kFeatureNames[] = {"sse4.2", "sse4.1", "sse3", "sse2", "sse", "mmx"};
static_assert(std::size(kFeatureNames) == std::size(kFeatureTexts));

}  // namespace

std::string JsonString(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      json += c;
    } else {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
    }
  }
  return json + "\"";
}

void WriteJsonReport(FILE* output, HWND dialog) {
  if (LabelText(dialog, IDC_CPUID_VALUE) != kCpuidSupported) {
    std::fputs("{\"cpuid\": false}\n", output);
    return;
  }
  std::fprintf(output, "{\"cpuid\": true, \"vendor\": %s, \"name\": %s, \"features\": {",
               JsonString(LabelText(dialog, IDC_MANUFACTURER_VALUE)).c_str(),
               JsonString(LabelText(dialog, IDC_PROCESSOR_ID_VALUE)).c_str());
  for (size_t i = 0; i < std::size(kFeatureNames); ++i) {
    const bool supported =
        LabelText(dialog, IDC_SSE42_VALUE + static_cast<int>(i)) == kFeatureTexts[i].supported;
    std::fprintf(output, "%s\"%s\": %s", i == 0 ? "" : ", ", kFeatureNames[i], Boolean(supported));
  }
  std::fputs("}}\n", output);
}
