// SPDX-License-Identifier: MIT
#pragma once

// How the dump reader splits its bytes, in any encoding, into lines of
// bounded length.

#include <cstring>
#include <string>
#include <string_view>

#include <cpuid_library/dump_reader.h>

namespace cpuidlib {
namespace detail {

namespace line_splitting {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

inline bool StartsAMark(std::string_view bytes) {
  for (std::string_view mark : {kUtf8Mark, kUtf16LeMark, kUtf16BeMark}) {
    if (mark.substr(0, bytes.size()) == bytes) return true;
  }
  return false;
}

inline void AppendUtf8(uint32_t point, std::string* out) {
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

inline constexpr uint32_t kReplacement = 0xFFFD;

// The first "\n" or "\r", or end, in time linear in the distance to it.
inline const char* FindLineEnd(const char* data, const char* end) {
  const void* newline = std::memchr(data, '\n', static_cast<size_t>(end - data));
  const char* const lineEnd = newline != nullptr ? static_cast<const char*>(newline) : end;
  const void* carriageReturn = std::memchr(data, '\r', static_cast<size_t>(lineEnd - data));
  return carriageReturn != nullptr ? static_cast<const char*>(carriageReturn) : lineEnd;
}

}  // namespace line_splitting

template <class Take>
void LineSplitter::Feed(const char* data, size_t size, Take& take) {
  if (encoding_ == DumpEncoding::kUndecided) DecideEncoding(&data, &size, take);
  if (encoding_ == DumpEncoding::kBytes) {
    FeedText(data, size, take);
  } else if (size > 0) {
    FeedUtf16(data, size, take);
  }
}

// The byte-order mark's bytes may come in separate pieces; if the text turns
// out to start otherwise, the bytes matched so far were the start of the
// first line.
template <class Take>
void LineSplitter::DecideEncoding(const char** data, size_t* size, Take& take) {
  while (*size > 0) {
    const std::string candidate = start_ + **data;
    if (!line_splitting::StartsAMark(candidate)) {
      encoding_ = DumpEncoding::kBytes;
      FeedText(start_.data(), start_.size(), take);
      start_.clear();
      return;
    }
    start_ = candidate;
    ++*data;
    --*size;
    if (start_ == line_splitting::kUtf8Mark) encoding_ = DumpEncoding::kBytes;
    if (start_ == line_splitting::kUtf16LeMark) encoding_ = DumpEncoding::kUtf16LittleEndian;
    if (start_ == line_splitting::kUtf16BeMark) encoding_ = DumpEncoding::kUtf16BigEndian;
    if (encoding_ != DumpEncoding::kUndecided) {
      start_.clear();
      return;
    }
  }
}

// UTF-16 is read as the same text in UTF-8; a unit split across pieces
// waits for its other byte, a surrogate pair for its other half.
template <class Take>
void LineSplitter::FeedUtf16(const char* data, size_t size, Take& take) {
  std::string text;
  text.reserve(size * 3 / 2 + 4);
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (oddByte_ < 0) {
      oddByte_ = byte;
      continue;
    }
    const uint32_t unit = encoding_ == DumpEncoding::kUtf16LittleEndian
                              ? static_cast<uint32_t>(oddByte_) | (uint32_t{byte} << 8)
                              : (static_cast<uint32_t>(oddByte_) << 8) | byte;
    oddByte_ = -1;
    const bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
    if (highSurrogate_ != 0 && low) {
      line_splitting::AppendUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00),
                                 &text);
      highSurrogate_ = 0;
      continue;
    }
    if (highSurrogate_ != 0) line_splitting::AppendUtf8(line_splitting::kReplacement, &text);
    highSurrogate_ = high ? unit : 0;
    if (!high) line_splitting::AppendUtf8(low ? line_splitting::kReplacement : unit, &text);
  }
  FeedText(text.data(), text.size(), take);
}

template <class Take>
void LineSplitter::FeedText(const char* data, size_t size, Take& take) {
  const char* const end = data + size;
  while (data != end) {
    const char* const lineEnd = line_splitting::FindLineEnd(data, end);
    Keep(data, static_cast<size_t>(lineEnd - data));
    if (lineEnd == end) return;
    EndLine(take);
    data = lineEnd + 1;
  }
}

// Leading blanks are dropped as they come, so they count toward no limit.
inline void LineSplitter::Keep(const char* data, size_t size) {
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

template <class Take>
void LineSplitter::EndLine(Take& take) {
  if (!lineTooLong_) take(std::string_view(line_));
  line_.clear();
  lineStarted_ = false;
  lineTooLong_ = false;
}

template <class Take>
void LineSplitter::Finish(Take& take) {
  FeedText(start_.data(), start_.size(), take);
  start_.clear();
  if (lineStarted_) EndLine(take);
}

}  // namespace detail
}  // namespace cpuidlib
