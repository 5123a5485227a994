#include "dump_reader.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Room for the longest line that can be a leaf, with its "\r".
constexpr size_t kMaxKept = kMaxDumpLineLength + 1;

}  // namespace

void DumpReader::Feed(const char* data, size_t size) {
  const char* const end = data + size;
  while (data != end) {
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', end - data));
    const char* const lineEnd = newline != nullptr ? newline : end;
    Keep(data, static_cast<size_t>(lineEnd - data));
    if (newline == nullptr) return;
    EndLine();
    data = newline + 1;
  }
}

// Leading blanks are dropped as they come, so they count toward no limit.
void DumpReader::Keep(const char* data, size_t size) {
  if (!lineStarted_) {
    while (size > 0 && (*data == ' ' || *data == '\t')) {
      ++data;
      --size;
    }
    if (size == 0) return;
    lineStarted_ = true;
  }
  if (lineTooLong_) return;
  if (size > kMaxKept - line_.size()) {
    lineTooLong_ = true;
    line_.clear();
    return;
  }
  line_.append(data, size);
}

void DumpReader::Finish() {
  if (lineStarted_) EndLine();
}

void DumpReader::EndLine() {
  DumpLeaf leaf;
  if (!lineTooLong_ && ParseDumpLine(line_, &leaf)) {
    processor_->Record(leaf.leaf, leaf.subleaf, leaf.registers);
    foundLeaf_ = true;
  }
  line_.clear();
  lineStarted_ = false;
  lineTooLong_ = false;
}

bool ReadDump(FILE* file, RecordedProcessor* processor, std::string* reason) {
  DumpReader reader(processor);
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) reader.Feed(chunk, got);
  if (std::ferror(file)) {
    *reason = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  reader.Finish();
  if (!reader.FoundLeaf()) {
    *reason = "no CPUID leaf found";
    return false;
  }
  return true;
}

bool LoadDump(const std::string& path, RecordedProcessor* processor, std::string* reason) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                   &std::fclose);
  if (!file) {
    *reason = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  return ReadDump(file.get(), processor, reason);
}
