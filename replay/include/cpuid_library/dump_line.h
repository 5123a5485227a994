// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <cpuid_library/replay_export.h>
#include <cpuid_library/processor.h>

namespace cpuidlib {

struct DumpLeaf {
  uint32_t leaf;
  uint32_t subleaf;
  CpuidRegisters registers;
};

// Far longer than any real leaf line: a line whose text after its leading
// blanks is longer than this is not a leaf, so that a reader can keep a
// bounded part of each line and still judge every line whole.
constexpr size_t kMaxDumpLineLength = 4096;

// Reads one line of a dump, in any of the formats that CPUID tools write:
//   CPUID 80000002: 20444D41-35342D45-50412030-69772055 [SL 00] comment
//   CPUID 80000002<blanks or tabs>20444D41-35342D45-50412030-69772055
//   ext_cpuid[2]=20444d41 35342d45 50412030 69772055
//   0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45 ecx=0x50412030 edx=0x69772055
// Leading blanks and a line end of "\n" or "\r\n" are allowed. Only the
// AIDA64 form has a comment after the registers. Returns false for any line
// that is not a leaf, the line that carries XCR0 among them.
CPUIDLIB_REPLAY_API bool ParseDumpLine(std::string_view line, DumpLeaf* leaf);
// The same, and whether the line names its sub-leaf: "[SL nn]", an array's
// index, cpuid -r's second number. AIDA64's older reports leave it to the
// line's place among the lines for the same leaf.
CPUIDLIB_REPLAY_API bool ParseDumpLine(std::string_view line, DumpLeaf* leaf, bool* subleafNamed);

// The leaf of the register line that carries XCR0 in a dump, "XCR0" in
// ASCII: no processor defines it, so Debian's cpuid -f shows the line as it
// stands and reads on; its sub-leaf 0 is the XCR's number, as XGETBV's ECX.
constexpr uint32_t kXcr0DumpLeaf = 0x58435230;

// Reads the line that records XCR0, the state components the OS had enabled
// where the dump was taken: a register line of cpuid -r's form for leaf
// kXcr0DumpLeaf, sub-leaf 0, with XCR0's low half in EAX and its high half
// in EDX, as XGETBV gives them,
//   0x58435230 0x00: eax=0x000002e7 ebx=0x00000000 ecx=0x00000000 edx=0x00000000
// or, as earlier recordings and other tools write it,
//   xcr0=0x00000000000002e7
// (or XCR0=0x...) with one to sixteen hexadecimal digits, leading blanks
// and the same line ends allowed. Returns false for any other line.
CPUIDLIB_REPLAY_API bool ParseXcr0Line(std::string_view line, uint64_t* xcr0);

}  // namespace cpuidlib
