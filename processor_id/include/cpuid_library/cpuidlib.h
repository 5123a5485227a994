// SPDX-License-Identifier: MIT
#ifndef CPUID_LIBRARY_CPUIDLIB_H
#define CPUID_LIBRARY_CPUIDLIB_H

/* The library's interface for C (C99 and later) and for C++ alike. Every
   routine keeps no state and writes only into what its caller passes, so any
   number of threads may call them at once. */

#include <stdint.h>

#include <cpuid_library/export.h>
#include <cpuid_library/processor_features.h>
#include <cpuid_library/version.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when this processor has the CPUID instruction, else 0. Call it first:
   the other routines execute CPUID without testing for it. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_is_cpuid_supported(void);

/* Writes exactly 16 bytes, the vendor text and a zero word; returns buffer. */
CPUIDLIB_PROCESSOR_ID_API char* cpuidlib_get_processor_vendor(char* buffer);

/* Writes the brand string (52 bytes with its zero word) or a fallback name
   chosen by processor generation; buffer must hold at least 52 bytes. */
CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_processor_brand(char* buffer);

CPUIDLIB_PROCESSOR_ID_API void cpuidlib_get_processor_features(
    cpuidlib_processor_features* record);

/* Copies source, terminator included, into destination; returns its length.
   The destination is not bounds-checked. */
CPUIDLIB_PROCESSOR_ID_API int32_t cpuidlib_copy_string(const char* source, char* destination);

/* Removes leading and trailing blanks and tabs and reduces each inner run of
   them to one blank, in place; returns text. */
CPUIDLIB_PROCESSOR_ID_API char* cpuidlib_collapse_whitespace(char* text);

#ifdef __cplusplus
}
#endif

#endif
