/* The least a print of the test can cost: the same seven CPUID instructions
   as the program, and one line out. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

static void cpuid(uint32_t leaf, uint32_t r[4]) {
  __asm__ volatile("cpuid" : "=a"(r[0]), "=b"(r[1]), "=c"(r[2]), "=d"(r[3]) : "0"(leaf), "2"(0));
}

int main(void) {
  uint32_t r[4], brand[13] = {0};
  char vendor[13] = {0};
  cpuid(0, r);
  memcpy(vendor, &r[1], 4);
  memcpy(vendor + 4, &r[3], 4);
  memcpy(vendor + 8, &r[2], 4);
  cpuid(0, r);
  cpuid(0x80000000, r);
  for (uint32_t leaf = 0x80000002; leaf <= 0x80000004; ++leaf) {
    cpuid(leaf, brand + 4 * (leaf - 0x80000002));
  }
  cpuid(1, r);
  printf("%s %s %08x %08x\n", vendor, (const char*)brand, r[2], r[3]);
  return 0;
}
