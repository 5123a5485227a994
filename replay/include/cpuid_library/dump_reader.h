// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <cpuid_library/dump_line.h>
#include <cpuid_library/replay_export.h>
#include <cpuid_library/recorded_machine.h>
#include <cpuid_library/recorded_processor.h>

namespace cpuidlib {

namespace detail {

enum class DumpEncoding { kUndecided, kBytes, kUtf16LittleEndian, kUtf16BigEndian };

// Splits a dump's bytes into lines as they arrive, in pieces of any size.
// Lines end at "\n", "\r\n" or a lone "\r". A byte order mark at the start
// is skipped, as Windows editors write them: after UTF-8's the text is read
// as it is, after UTF-16's (little or big endian) as the same text in
// UTF-8. It keeps at most one line's worth of text, whatever the length of
// the lines.
class LineSplitter {
 public:
  // Calls take(line) with each whole line from its first non-blank; a line
  // longer than kMaxDumpLineLength from there is no leaf and is dropped.
  template <class Take>
  void Feed(const char* data, size_t size, Take& take);
  // Ends the input; the last line may lack its line end.
  template <class Take>
  void Finish(Take& take);

 private:
  template <class Take>
  void DecideEncoding(const char** data, size_t* size, Take& take);
  template <class Take>
  void FeedUtf16(const char* data, size_t size, Take& take);
  template <class Take>
  void FeedText(const char* data, size_t size, Take& take);
  void Keep(const char* data, size_t size);
  template <class Take>
  void EndLine(Take& take);

  DumpEncoding encoding_ = DumpEncoding::kUndecided;
  std::string start_;           // the bytes of a byte order mark so far
  int oddByte_ = -1;            // the first byte of a UTF-16 unit
  uint32_t highSurrogate_ = 0;  // the first half of a UTF-16 pair
  std::string line_;            // the line so far, from its first non-blank
  bool lineStarted_ = false;    // a byte other than a blank has come
  bool lineTooLong_ = false;
};

// The one reader of a dump's logical processors, by the rules that
// MachineDumpReader gives: into every processor of a machine, or only the
// first one read (the first that holds a leaf) into a single processor.
class ProcessorReader {
 public:
  explicit ProcessorReader(RecordedMachine* machine) : machine_(machine) {}
  explicit ProcessorReader(RecordedProcessor* first) : first_(first) {}

  void Feed(const char* data, size_t size);
  void Finish();

  bool FoundLeaf() const { return foundLeaf_; }
  bool TooManyLeaves() const { return tooManyLeaves_; }
  bool TooManyProcessors() const { return tooManyProcessors_; }

 private:
  void TakeLine(std::string_view line);
  bool TakeBlockLine(std::string_view line);
  void StartProcessor();
  RecordedProcessor& Current();
  void Record(const DumpLeaf& leaf, bool subleafNamed);

  LineSplitter lines_;
  RecordedMachine* machine_ = nullptr;
  RecordedProcessor* first_ = nullptr;
  bool foundLeaf_ = false;
  bool tooManyLeaves_ = false;
  bool tooManyProcessors_ = false;
  bool started_ = false;            // a processor has begun
  bool outsideProcessors_ = false;  // in a report's block that is no processor's
  bool seenProcessors_ = false;     // a processor's block or section has begun
  bool dropping_ = false;           // past the last processor kept
  uint32_t nextCache_[2] = {0, 0};  // the next sub-leaf of 4 and of 0x8000001D
  uint64_t xcr0_ = 0;
  bool xcr0Known_ = false;
};

}  // namespace detail

// Reads a dump's logical processors, each one's leaves into a processor of
// its own, splitting the dump into lines as LineSplitter does:
//   - A report's block headed "------[ CPUID Registers / Logical CPU #N ]------"
//     (or, in older reports, "------[ Logical CPU #N ]------"), libcpuid's
//     "_________________ Logical CPU #N _________________" and the "CPU N:"
//     line of cpuid -r start a processor, an empty one too (one that could
//     not be read); "CPU:", of cpuid -r -1, does not: one leaf's outputs are
//     often joined. Once a processor's block has begun, the lines of any
//     other block ("MSR Registers", "All CPUs") are nobody's.
//   - Without such lines, a processor starts where leaf 0 (sub-leaf 0)
//     comes again.
//   - Within a processor, a line that repeats a leaf without naming its
//     sub-leaf is the leaf's next sub-leaf for 4 and 0x8000001D (one line a
//     cache), the sub-leaf that its ECX[7:0] gives for 0xB and 0x1F, and is
//     dropped for any other leaf: the first line for a leaf and sub-leaf
//     counts. Each leaf line is what ParseDumpLine gives for the whole line.
//   - The first XCR0 line counts for every processor.
class MachineDumpReader {
 public:
  explicit MachineDumpReader(RecordedMachine* machine) : reader_(machine) {}

  CPUIDLIB_REPLAY_API void Feed(const char* data, size_t size);
  // Ends the input; the last line may lack its line end.
  CPUIDLIB_REPLAY_API void Finish();

  bool FoundLeaf() const { return reader_.FoundLeaf(); }
  // Some processor had more distinct leaves than a processor keeps.
  bool TooManyLeaves() const { return reader_.TooManyLeaves(); }
  // More processors came than the machine keeps; the rest were dropped.
  bool TooManyProcessors() const { return reader_.TooManyProcessors(); }

 private:
  detail::ProcessorReader reader_;
};

// Reads the dump's first logical processor that holds a leaf into one
// processor, exactly as MachineDumpReader reads it; the other processors'
// lines are skipped.
class DumpReader {
 public:
  explicit DumpReader(RecordedProcessor* processor) : reader_(processor) {}

  CPUIDLIB_REPLAY_API void Feed(const char* data, size_t size);
  // Ends the input; the last line may lack its line end.
  CPUIDLIB_REPLAY_API void Finish();

  bool FoundLeaf() const { return reader_.FoundLeaf(); }
  // More distinct leaves came than the processor keeps: it holds only a
  // part of its leaves.
  bool TooManyLeaves() const { return reader_.TooManyLeaves(); }

 private:
  detail::ProcessorReader reader_;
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

// The same for every logical processor of the dump; a further reason is
// "more than 1024 logical processors, more than are kept", and the leaf
// limit is for each processor.
CPUIDLIB_REPLAY_API bool ReadDump(FILE* file, RecordedMachine* machine, std::string* reason);
CPUIDLIB_REPLAY_API bool LoadDump(const std::string& path, RecordedMachine* machine,
                                  std::string* reason);

}  // namespace cpuidlib
