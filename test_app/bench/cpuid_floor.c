// SPDX-License-Identifier: MIT
/* The least each mode of the program can cost as a whole process:
     (none)          print: the same seven CPUID instructions and one line
     version         --version: its line, no CPUID
     features FILE   --features: the leaves a snapshot reads and XGETBV, and
                     the rows (FILE, the program's own output) written once */
#include <cpuid.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

static unsigned int PrintLeaves(void) {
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
  return c;
}

static const unsigned int kSnapshotLeaves[][2] = {
    {0, 0},          {0x80000000, 0}, {1, 0},         {6, 0},          {7, 0},
    {7, 1},          {7, 2},          {0xD, 1},       {0x80000001, 0}, {0x80000007, 0},
    {0x80000008, 0}, {0x8000001F, 0}, {0x80000021, 0}};

__attribute__((target("xsave"))) static int Features(const char* rows) {
  unsigned int a, b, c, d, sink = 0;
  for (size_t i = 0; i < sizeof kSnapshotLeaves / sizeof kSnapshotLeaves[0]; ++i) {
    __cpuid_count(kSnapshotLeaves[i][0], kSnapshotLeaves[i][1], a, b, c, d);
    sink ^= a ^ b ^ c ^ d;
  }
  __cpuid(1, a, b, c, d);
  if ((c & (1u << 27)) != 0) sink ^= (unsigned int)__builtin_ia32_xgetbv(0);
  FILE* file = fopen(rows, "rb");
  if (file == NULL) return 1;
  char text[65536];
  const size_t length = fread(text, 1, sizeof text, file);
  fclose(file);
  fwrite(text, 1, length, stdout);
  return sink == 0x12345678;
}

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "version") == 0) {
    puts("test_cpuid 2.0.0");
    return 0;
  }
  if (argc > 2 && strcmp(argv[1], "features") == 0) return Features(argv[2]);
  PrintLeaves();
  return 0;
}
