#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recorded_processor.h"

struct DumpLeaf {
  uint32_t leaf;
  uint32_t subleaf;
  CpuidRegisters registers;
};

// Reads one line of a dump, in either of the two formats:
//   CPUID 80000002: 20444D41-35342D45-50412030-69772055 [SL 00] comment
//   0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45 ecx=0x50412030 edx=0x69772055
// Returns false for any line that is not a leaf.
bool ParseDumpLine(std::string_view line, DumpLeaf* leaf);

// Splits a dump into lines as it arrives, in pieces of any size, and records
// every leaf line into a processor. Only the start of each line is kept, so
// memory stays bounded whatever the line length.
class DumpReader {
 public:
  static constexpr size_t kMaxLineKept = 256;

  explicit DumpReader(RecordedProcessor* processor) : processor_(processor) {}

  void Feed(const char* data, size_t size);
  // Ends the input; the last line may lack its line end.
  void Finish();

  bool FoundLeaf() const { return foundLeaf_; }

 private:
  void EndLine();

  RecordedProcessor* processor_;
  std::string line_;
  bool foundLeaf_ = false;
};

// Loads a dump file. On failure returns false and sets error to a message
// that names the file and the reason.
bool LoadDump(const std::string& path, RecordedProcessor* processor, std::string* error);
