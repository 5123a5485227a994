#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include <cpuid_library/dump_line.h>
#include <cpuid_library/export.h>
#include <cpuid_library/recorded_processor.h>

namespace cpuidlib {

// Splits a dump into lines as it arrives, in pieces of any size, and records
// every leaf line into a processor: the same leaves as ParseDumpLine gives
// for each whole line, the first line for a leaf and sub-leaf winning. Lines
// end at "\n", "\r\n" or a lone "\r", and a UTF-8 byte order mark at the
// start is skipped, as Windows editors write them. It keeps at most one
// line's worth of text, whatever the length of the lines.
class DumpReader {
 public:
  explicit DumpReader(RecordedProcessor* processor) : processor_(processor) {}

  CPUIDLIB_REPLAY_API void Feed(const char* data, size_t size);
  // Ends the input; the last line may lack its line end.
  CPUIDLIB_REPLAY_API void Finish();

  bool FoundLeaf() const { return foundLeaf_; }

 private:
  void SkipByteOrderMark(const char** data, size_t* size);
  void Keep(const char* data, size_t size);
  void EndLine();

  RecordedProcessor* processor_;
  size_t byteOrderMarkSeen_ = 0;  // its bytes matched so far, or past the start
  std::string line_;         // the line so far, from its first non-blank
  bool lineStarted_ = false;  // a byte other than a blank has come
  bool lineTooLong_ = false;
  bool foundLeaf_ = false;
};

// Reads a whole dump from an open file. On failure returns false and sets
// reason to why, without the file's name: "cannot read: ..." or "no CPUID
// leaf found".
CPUIDLIB_REPLAY_API bool ReadDump(FILE* file, RecordedProcessor* processor, std::string* reason);

// Opens and reads a dump file; on failure the reason may also be
// "cannot open: ...".
CPUIDLIB_REPLAY_API bool LoadDump(const std::string& path, RecordedProcessor* processor, std::string* reason);

}  // namespace cpuidlib
