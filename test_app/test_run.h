#pragma once

#include "processor.h"
#include "resources/resource_ids.h"
#include "win32_api.h"

constexpr int kControlCount = IDC_LAST_CONTROL - IDC_FIRST_CONTROL + 1;

// Window handles of controls 1001 to 1021: entry N - 1001 is control N.
extern HWND controlHandles[kControlCount];

// The processor that "Test" asks. Each program defines it: the Windows
// program always asks the hardware, the Linux one may replay a dump.
Processor& TestedProcessor();

// Puts the processor's answers into value labels 1012 to 1020, in that order.
// Without CPUID only label 1012 is set.
void RunProcessorTest();
void RunProcessorTest(Processor& processor);
