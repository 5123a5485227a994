/* SPDX-License-Identifier: MIT */
#ifndef CPUID_LIBRARY_REPLAY_EXPORT_H
#define CPUID_LIBRARY_REPLAY_EXPORT_H

/* What the replay library exports when it is built as a shared library. */
#include <cpuid_library/export.h>

#ifdef CPUIDLIB_BUILDING_REPLAY
#define CPUIDLIB_REPLAY_API CPUIDLIB_EXPORT
#else
#define CPUIDLIB_REPLAY_API CPUIDLIB_IMPORT
#endif

#endif
