// SPDX-License-Identifier: MIT
/* The least a print of the test can cost: the same seven CPUID instructions
   as the program, and one line out. */
#include <cpuid.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  unsigned int a, b, c, d;
  uint32_t brand[13] = {0};
  char vendor[13] = {0};
  __cpuid(0, a, b, c, d);
  memcpy(vendor, &b, 4);
  memcpy(vendor + 4, &d, 4);
  memcpy(vendor + 8, &c, 4);
  __cpuid(0, a, b, c, d);
  __cpuid(0x80000000, a, b, c, d);
  for (unsigned int leaf = 0x80000002; leaf <= 0x80000004; ++leaf) {
    uint32_t* part = brand + 4 * (leaf - 0x80000002);
    __cpuid(leaf, part[0], part[1], part[2], part[3]);
  }
  __cpuid(1, a, b, c, d);
  printf("%s %s %08x %08x\n", vendor, (const char*)brand, c, d);
  return 0;
}
