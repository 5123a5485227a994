#pragma once

#include <cstdint>

#include "processor.h"

// Each field is exactly 1 when the extension is present, else 0.
struct ProcessorFeatures {
  uint32_t sse42;
  uint32_t sse41;
  uint32_t sse3;
  uint32_t sse2;
  uint32_t sse;
  uint32_t mmx;
};

// Returns 1 when the ID flag of EFLAGS can be toggled, the sign that CPUID
// exists, else 0. Call it before the other routines: they execute CPUID
// without testing for it.
int32_t IsCpuidSupported();
int32_t IsCpuidSupported(Processor& processor);

// Writes exactly 16 bytes: the twelve-byte vendor text and a zero word.
// Returns buffer.
char* GetProcessorVendor(char* buffer);
char* GetProcessorVendor(Processor& processor, char* buffer);

// Writes the 48-byte brand string and a zero word (52 bytes), or, where the
// processor has no brand string, a fallback name chosen by the highest basic
// leaf. The buffer must hold at least 52 bytes.
void GetProcessorBrand(char* buffer);
void GetProcessorBrand(Processor& processor, char* buffer);

void GetProcessorFeatures(ProcessorFeatures* record);
void GetProcessorFeatures(Processor& processor, ProcessorFeatures* record);
