#pragma once

#include "processor.h"
#include "win32_api.h"

constexpr int kControlCount = 21;

// Window handles of controls 1001 to 1021: entry N - 1001 is control N.
extern HWND controlHandles[kControlCount];

// Puts the processor's answers into value labels 1012 to 1020, in that order.
// Without CPUID only label 1012 is set.
void RunProcessorTest();
void RunProcessorTest(Processor& processor);
