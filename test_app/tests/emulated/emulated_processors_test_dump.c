// SPDX-License-Identifier: MIT
/* Prints this processor's basic and extended CPUID leaves in the raw form of
   Debian's `cpuid -r`, through the compiler's <cpuid.h> instead of our own
   code, for processors that only exist in 32-bit form. */
#include <cpuid.h>
#include <stdio.h>

static void PrintSubleaf(unsigned int leaf, unsigned int subleaf) {
  unsigned int eax, ebx, ecx, edx;
  __cpuid_count(leaf, subleaf, eax, ebx, ecx, edx);
  printf("   0x%08x 0x%02x: eax=0x%08x ebx=0x%08x ecx=0x%08x edx=0x%08x\n", leaf, subleaf, eax, ebx,
         ecx, edx);
}

/* With the sub-leaves that hold feature flags: 7.1 and 7.2 as far as 7.0's
   EAX goes, and 0xD.1. */
static void PrintLeaf(unsigned int leaf) {
  unsigned int eax, ebx, ecx, edx, subleaf;
  PrintSubleaf(leaf, 0);
  if (leaf == 7) {
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    for (subleaf = 1; subleaf <= eax && subleaf <= 2; ++subleaf) PrintSubleaf(7, subleaf);
  }
  if (leaf == 0xD) PrintSubleaf(0xD, 1);
}

/* A range's first leaf names its last; a processor without the range answers
   with some other leaf's data, which is still printed as the answer. */
static void PrintRange(unsigned int first) {
  const unsigned int last = __get_cpuid_max(first, 0);
  PrintLeaf(first);
  for (unsigned int leaf = first + 1; leaf <= last && leaf - first < 0x100; ++leaf) {
    PrintLeaf(leaf);
  }
}

int main(void) {
  /* On i386, __get_cpuid_max toggles the ID flag itself and answers 0 when
     it stays put. */
  if (__get_cpuid_max(0, 0) == 0) {
    fputs("emulated_processors_test_dump: no CPUID instruction\n", stderr);
    return 1;
  }
  puts("CPU:");
  PrintRange(0x00000000);
  PrintRange(0x80000000);
  return 0;
}
