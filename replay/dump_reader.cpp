#include <cpuid_library/dump_reader.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace cpuidlib {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;
constexpr size_t kPastTheStart = kByteOrderMarkSize + 1;

// The first "\n" or "\r", or end, in time linear in the distance to it.
const char* FindLineEnd(const char* data, const char* end) {
  const void* newline = std::memchr(data, '\n', static_cast<size_t>(end - data));
  const char* const lineEnd = newline != nullptr ? static_cast<const char*>(newline) : end;
  const void* carriageReturn = std::memchr(data, '\r', static_cast<size_t>(lineEnd - data));
  return carriageReturn != nullptr ? static_cast<const char*>(carriageReturn) : lineEnd;
}

}  // namespace

void DumpReader::Feed(const char* data, size_t size) {
  SkipByteOrderMark(&data, &size);
  const char* const end = data + size;
  while (data != end) {
    const char* const lineEnd = FindLineEnd(data, end);
    Keep(data, static_cast<size_t>(lineEnd - data));
    if (lineEnd == end) return;
    EndLine();
    data = lineEnd + 1;
  }
}

// Its bytes may come in separate pieces; if the text turns out to start
// otherwise, the bytes matched so far were the start of the first line.
void DumpReader::SkipByteOrderMark(const char** data, size_t* size) {
  while (byteOrderMarkSeen_ < kByteOrderMarkSize && *size > 0) {
    if (**data != kByteOrderMark[byteOrderMarkSeen_]) {
      Keep(kByteOrderMark, byteOrderMarkSeen_);
      byteOrderMarkSeen_ = kPastTheStart;
      return;
    }
    ++byteOrderMarkSeen_;
    ++*data;
    --*size;
  }
  if (*size > 0) byteOrderMarkSeen_ = kPastTheStart;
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
  if (size > kMaxDumpLineLength - line_.size()) {
    lineTooLong_ = true;
    line_.clear();
    return;
  }
  line_.append(data, size);
}

void DumpReader::Finish() {
  if (byteOrderMarkSeen_ < kByteOrderMarkSize) Keep(kByteOrderMark, byteOrderMarkSeen_);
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
  // A terminal's end of input is met once: fread must not be asked again.
  while (!std::feof(file) && !std::ferror(file)) {
    reader.Feed(chunk, std::fread(chunk, 1, sizeof chunk, file));
  }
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

}  // namespace cpuidlib
