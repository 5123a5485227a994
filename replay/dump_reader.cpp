// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_reader.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

namespace cpuidlib {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool StartsAMark(std::string_view bytes) {
  for (std::string_view mark : {kUtf8Mark, kUtf16LeMark, kUtf16BeMark}) {
    if (mark.substr(0, bytes.size()) == bytes) return true;
  }
  return false;
}

void AppendUtf8(uint32_t point, std::string* out) {
  if (point < 0x80) {
    *out += static_cast<char>(point);
  } else if (point < 0x800) {
    *out += static_cast<char>(0xC0 | (point >> 6));
    *out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    *out += static_cast<char>(0xE0 | (point >> 12));
    *out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (point >> 18));
    *out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

// The first "\n" or "\r", or end, in time linear in the distance to it.
const char* FindLineEnd(const char* data, const char* end) {
  const void* newline = std::memchr(data, '\n', static_cast<size_t>(end - data));
  const char* const lineEnd = newline != nullptr ? static_cast<const char*>(newline) : end;
  const void* carriageReturn = std::memchr(data, '\r', static_cast<size_t>(lineEnd - data));
  return carriageReturn != nullptr ? static_cast<const char*>(carriageReturn) : lineEnd;
}

}  // namespace

void DumpReader::Feed(const char* data, size_t size) {
  if (encoding_ == Encoding::kUndecided) DecideEncoding(&data, &size);
  if (encoding_ == Encoding::kBytes) {
    FeedText(data, size);
  } else if (size > 0) {
    FeedUtf16(data, size);
  }
}

// The byte-order mark's bytes may come in separate pieces; if the text turns
// out to start otherwise, the bytes matched so far were the start of the
// first line.
void DumpReader::DecideEncoding(const char** data, size_t* size) {
  while (*size > 0) {
    const std::string candidate = start_ + **data;
    if (!StartsAMark(candidate)) {
      encoding_ = Encoding::kBytes;
      FeedText(start_.data(), start_.size());
      start_.clear();
      return;
    }
    start_ = candidate;
    ++*data;
    --*size;
    if (start_ == kUtf8Mark) encoding_ = Encoding::kBytes;
    if (start_ == kUtf16LeMark) encoding_ = Encoding::kUtf16LittleEndian;
    if (start_ == kUtf16BeMark) encoding_ = Encoding::kUtf16BigEndian;
    if (encoding_ != Encoding::kUndecided) {
      start_.clear();
      return;
    }
  }
}

// UTF-16 is read as the same text in UTF-8; a unit split across pieces
// waits for its other byte, a surrogate pair for its other half.
void DumpReader::FeedUtf16(const char* data, size_t size) {
  std::string text;
  text.reserve(size * 3 / 2 + 4);
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (oddByte_ < 0) {
      oddByte_ = byte;
      continue;
    }
    const uint32_t unit = encoding_ == Encoding::kUtf16LittleEndian
                              ? static_cast<uint32_t>(oddByte_) | (uint32_t{byte} << 8)
                              : (static_cast<uint32_t>(oddByte_) << 8) | byte;
    oddByte_ = -1;
    const bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
    if (highSurrogate_ != 0 && low) {
      AppendUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00), &text);
      highSurrogate_ = 0;
      continue;
    }
    if (highSurrogate_ != 0) AppendUtf8(kReplacement, &text);
    highSurrogate_ = high ? unit : 0;
    if (!high) AppendUtf8(low ? kReplacement : unit, &text);
  }
  FeedText(text.data(), text.size());
}

void DumpReader::FeedText(const char* data, size_t size) {
  const char* const end = data + size;
  while (data != end) {
    const char* const lineEnd = FindLineEnd(data, end);
    Keep(data, static_cast<size_t>(lineEnd - data));
    if (lineEnd == end) return;
    EndLine();
    data = lineEnd + 1;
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
  if (size > kMaxDumpLineLength - line_.size()) {
    lineTooLong_ = true;
    line_.clear();
    return;
  }
  line_.append(data, size);
}

void DumpReader::Finish() {
  FeedText(start_.data(), start_.size());
  start_.clear();
  if (lineStarted_) EndLine();
}

void DumpReader::EndLine() {
  DumpLeaf leaf;
  uint64_t xcr0 = 0;
  if (!lineTooLong_ && ParseDumpLine(line_, &leaf)) {
    if (!processor_->Record(leaf.leaf, leaf.subleaf, leaf.registers)) tooManyLeaves_ = true;
    foundLeaf_ = true;
  } else if (!lineTooLong_ && ParseXcr0Line(line_, &xcr0)) {
    processor_->RecordXcr0(xcr0);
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
  if (reader.TooManyLeaves()) {
    *reason = "more than " + std::to_string(RecordedProcessor::kMaxLeaves) +
              " distinct CPUID leaves, more than are kept";
    return false;
  }
  if (!reader.FoundLeaf()) {
    *reason = "no CPUID leaf found";
    return false;
  }
  return true;
}

bool LoadDump(const std::string& path, RecordedProcessor* processor, std::string* reason) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    *reason = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  return ReadDump(file.get(), processor, reason);
}

}  // namespace cpuidlib
