// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/export.h>

// Both routines touch only the memory they are given: any thread may call
// them, side by side on different texts.
namespace cpuidlib {

// Copies source, terminator included, into destination front to back and
// returns the length of the text. The destination is not bounds-checked.
CPUIDLIB_TEXT_UTIL_API int32_t CopyString(const char* source, char* destination);

// Rewrites text in place: leading and trailing blanks and tabs removed, every
// inner run of them reduced to one blank. Bytes behind the new terminator keep
// their values. Returns text.
CPUIDLIB_TEXT_UTIL_API char* CollapseWhitespace(char* text);

}  // namespace cpuidlib
