/* SPDX-License-Identifier: MIT */
#ifndef CPUID_LIBRARY_PROCESSOR_ID_EXPORT_H
#define CPUID_LIBRARY_PROCESSOR_ID_EXPORT_H

/* What the CPUID library exports when it is built as a shared library. */
#include <cpuid_library/export.h>

#ifdef CPUIDLIB_BUILDING_PROCESSOR_ID
#define CPUIDLIB_PROCESSOR_ID_API CPUIDLIB_EXPORT
#else
#define CPUIDLIB_PROCESSOR_ID_API CPUIDLIB_IMPORT
#endif

#endif
