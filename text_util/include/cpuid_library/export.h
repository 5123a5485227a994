// SPDX-License-Identifier: MIT
#ifndef CPUID_LIBRARY_EXPORT_H
#define CPUID_LIBRARY_EXPORT_H

/* What each library exports when it is built as a shared library (a .so or
   a DLL); everything else in it stays hidden. A static build exports
   nothing, so that a shared object built on it does not re-export it.
   Each library names its own interface by these, in a header of its own
   folder: CPUIDLIB_TEXT_UTIL_API here. */
#if defined(CPUIDLIB_SHARED) && defined(_WIN32)
#define CPUIDLIB_EXPORT __declspec(dllexport)
#define CPUIDLIB_IMPORT __declspec(dllimport)
#elif defined(CPUIDLIB_SHARED)
#define CPUIDLIB_EXPORT __attribute__((visibility("default")))
#define CPUIDLIB_IMPORT __attribute__((visibility("default")))
#else
#define CPUIDLIB_EXPORT
#define CPUIDLIB_IMPORT
#endif

#ifdef CPUIDLIB_BUILDING_TEXT_UTIL
#define CPUIDLIB_TEXT_UTIL_API CPUIDLIB_EXPORT
#else
#define CPUIDLIB_TEXT_UTIL_API CPUIDLIB_IMPORT
#endif

#endif
