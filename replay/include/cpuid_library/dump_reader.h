// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <cpuid_library/dump_line.h>
#include <cpuid_library/replay_export.h>
#include <cpuid_library/recorded_processor.h>

namespace cpuidlib {

// Splits a dump into lines as it arrives, in pieces of any size, and records
// every leaf line into a processor: the same leaves as ParseDumpLine gives
// for each whole line, the first line for a leaf and sub-leaf winning. Lines
// end at "\n", "\r\n" or a lone "\r". A byte order mark at the start is
// skipped, as Windows editors write them: after UTF-8's the text is read as
// it is, after UTF-16's (little or big endian) as the same text in UTF-8.
// It keeps at most one line's worth of text, whatever the length of the
// lines.
class DumpReader {
 public:
  explicit DumpReader(RecordedProcessor* processor) : processor_(processor) {}

  CPUIDLIB_REPLAY_API void Feed(const char* data, size_t size);
  // Ends the input; the last line may lack its line end.
  CPUIDLIB_REPLAY_API void Finish();

  bool FoundLeaf() const { return foundLeaf_; }
  // More distinct leaves came than the processor keeps: it holds only a
  // part of the dump.
  bool TooManyLeaves() const { return tooManyLeaves_; }

 private:
  enum class Encoding { kUndecided, kBytes, kUtf16LittleEndian, kUtf16BigEndian };

  void DecideEncoding(const char** data, size_t* size);
  void FeedUtf16(const char* data, size_t size);
  void FeedText(const char* data, size_t size);
  void Keep(const char* data, size_t size);
  void EndLine();

  RecordedProcessor* processor_;
  Encoding encoding_ = Encoding::kUndecided;
  std::string start_;           // the bytes of a byte order mark so far
  int oddByte_ = -1;            // the first byte of a UTF-16 unit
  uint32_t highSurrogate_ = 0;  // the first half of a UTF-16 pair
  std::string line_;            // the line so far, from its first non-blank
  bool lineStarted_ = false;    // a byte other than a blank has come
  bool lineTooLong_ = false;
  bool foundLeaf_ = false;
  bool tooManyLeaves_ = false;
};

// Reads a whole dump from an open file. On failure returns false and sets
// reason to why, without the file's name: "cannot read: ...", "no CPUID
// leaf found" or, for more distinct leaves than are kept, "more than 4096
// distinct CPUID leaves, more than are kept".
CPUIDLIB_REPLAY_API bool ReadDump(FILE* file, RecordedProcessor* processor, std::string* reason);

// Opens and reads a dump file; on failure the reason may also be
// "cannot open: ...".
CPUIDLIB_REPLAY_API bool LoadDump(const std::string& path, RecordedProcessor* processor,
                                  std::string* reason);

}  // namespace cpuidlib
