// SPDX-License-Identifier: MIT
/* The least each mode of the program can cost as a whole process:
     (none)          print: the same seven CPUID instructions and rows
     version         --version: its line, no CPUID
     features FILE   --features: the leaves a features-only snapshot executes
                     and XGETBV, and the rows (FILE, the program's own
                     output) written once */
#include <cpuid.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* The brand string as the program shows it: blanks at either end dropped,
   each run of blanks inside one space. */
static void CollapseBlanks(char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in == ' ' && (out == text || out[-1] == ' ')) continue;
    *out++ = *in;
  }
  if (out > text && out[-1] == ' ') --out;
  *out = '\0';
}

static void Row(const char* caption, const char* text) { printf("%12s  %s\n", caption, text); }

static void FeatureRow(const char* caption, const char* name, unsigned int reg, int bit) {
  char text[32];
  snprintf(text, sizeof text, "%s %s", name, (reg >> bit) & 1 ? "Supported" : "Not Supported");
  Row(caption, text);
}

static void PrintRows(void) {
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
  CollapseBlanks((char*)brand);
  __cpuid(1, a, b, c, d);
  Row("CPUID", "CPUID is supported");
  Row("Manufacturer", vendor);
  Row("Processor ID", (const char*)brand);
  FeatureRow("SSE 4.2", "SSE4.2", c, 20);
  FeatureRow("SSE 4.1", "SSE4.1", c, 19);
  FeatureRow("SSE 3", "SSE3", c, 0);
  FeatureRow("SSE 2", "SSE2", d, 26);
  FeatureRow("SSE", "SSE", d, 25);
  FeatureRow("MMX", "MMX", d, 23);
}

/* The leaves a features-only snapshot executes, each where the processor
   has it: sub-leaves of 7 up to the count 7.0 gives, the hypervisor's base
   where leaf 1 says there is one, XGETBV where it says the OS enabled it. */
static const unsigned int kBasicLeaves[][2] = {{1, 0}, {6, 0}, {7, 0}, {7, 1}, {7, 2}, {0xD, 1}};
static const unsigned int kExtendedLeaves[] = {0x80000001, 0x80000007, 0x80000008, 0x8000001F,
                                               0x80000021};

__attribute__((target("xsave"))) static int Features(const char* rows) {
  unsigned int a, b, c, d, maxBasic, maxExtended, subleaves7 = 0, leaf1ecx = 0, sink = 0;
  __cpuid(0, maxBasic, b, c, d);
  __cpuid(0x80000000, maxExtended, b, c, d);
  for (size_t i = 0; i < sizeof kBasicLeaves / sizeof kBasicLeaves[0]; ++i) {
    const unsigned int leaf = kBasicLeaves[i][0], subleaf = kBasicLeaves[i][1];
    if (leaf > maxBasic || (leaf == 7 && subleaf > subleaves7)) continue;
    __cpuid_count(leaf, subleaf, a, b, c, d);
    if (leaf == 1) leaf1ecx = c;
    if (leaf == 7 && subleaf == 0) subleaves7 = a;
    sink ^= a ^ b ^ c ^ d;
  }
  for (size_t i = 0; i < sizeof kExtendedLeaves / sizeof kExtendedLeaves[0]; ++i) {
    if (kExtendedLeaves[i] > maxExtended) continue;
    __cpuid(kExtendedLeaves[i], a, b, c, d);
    sink ^= a ^ b ^ c ^ d;
  }
  if ((leaf1ecx & (1u << 31)) != 0) {
    __cpuid(0x40000000, a, b, c, d);
    sink ^= a ^ b ^ c ^ d;
  }
  if ((leaf1ecx & (1u << 27)) != 0) sink ^= (unsigned int)__builtin_ia32_xgetbv(0);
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
  PrintRows();
  return 0;
}
