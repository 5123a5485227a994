// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "win32_api.h"

// A JSON string in plain ASCII: printable ASCII as it is but for '"' and
// '\', which are escaped, and every other byte as \u00XX, so that a reader
// gets every byte back.
std::string JsonString(std::string_view bytes);

// Writes what the test dialog shows as one JSON object and a line end:
// {"cpuid": true, "vendor": ..., "name": ..., "features": {"sse4.2": true, ...}},
// or {"cpuid": false} without CPUID.
void WriteJsonReport(FILE* output, HWND dialog);
