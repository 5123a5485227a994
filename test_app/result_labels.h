// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/processor.h>

#include "resource_ids.h"
#include "win32_api.h"

constexpr int kControlCount = IDC_LAST_CONTROL - IDC_FIRST_CONTROL + 1;

// Window handles of the controls: entry N - IDC_FIRST_CONTROL is control N.
extern HWND controlHandles[kControlCount];

// The processor that "Test" asks: this machine's until the program sets
// another, as the Linux program does for a replayed dump; nullptr sets this
// machine's again.
void SetTestedProcessor(cpuidlib::Processor* processor);
cpuidlib::Processor& TestedProcessor();

// Puts the processor's answers into the value labels, IDC_FIRST_VALUE to
// IDC_LAST_VALUE in that order. Without CPUID only IDC_CPUID_VALUE is set.
void RunProcessorTest();
void RunProcessorTest(cpuidlib::Processor& processor);
