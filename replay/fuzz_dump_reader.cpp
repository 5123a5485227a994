// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <cpuid_library/dump_reader.h>

using namespace cpuidlib;

namespace {

void PutUtf8(uint32_t point, std::string* out) {
  const int extra = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
  static constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
  out->push_back(static_cast<char>(kLead[extra] | (point >> (6 * extra))));
  for (int i = extra - 1; i >= 0; --i) {
    out->push_back(static_cast<char>(0x80 | ((point >> (6 * i)) & 0x3F)));
  }
}

// The whole of a UTF-16 text after its mark, in UTF-8; a half pair alone is
// U+FFFD, an odd last byte is dropped.
std::string FromUtf16(std::string_view bytes, bool littleEndian) {
  std::vector<uint32_t> units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(littleEndian ? a | (b << 8u) : (a << 8u) | b);
  }
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    const uint32_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      PutUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00), &text);
    } else {
      PutUtf8(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit, &text);
    }
  }
  return text;
}

// What a dump's lines are, the simple way: drop a byte order mark, decode
// UTF-16, split the whole text at line ends; each line is then read alone,
// after an empty line that keeps the decoded text from passing for a mark.
RecordedMachine ReadLineByLine(std::string_view input, bool* tooManyLeaves) {
  std::string decoded;
  std::string_view text = input;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  } else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    decoded = FromUtf16(text.substr(2), text[0] == '\xFF');
    text = decoded;
  }
  RecordedMachine machine;
  MachineDumpReader reader(&machine);
  reader.Feed("\n", 1);
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    const std::string line = std::string(text.substr(0, end)) + "\n";
    reader.Feed(line.data(), line.size());
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  reader.Finish();
  *tooManyLeaves = reader.TooManyLeaves();
  return machine;
}

// Lines beyond the longest leaf line, and long runs of blanks, are where a
// reader that keeps part of a line goes wrong; they are out of reach of
// byte-wise mutation. So 0xFF N C in the input stands for N * 64 bytes C.
std::string Expand(std::string_view input) {
  constexpr size_t kMaxText = 1 << 16;
  std::string text;
  for (size_t i = 0; i < input.size() && text.size() < kMaxText; ++i) {
    if (static_cast<unsigned char>(input[i]) == 0xFF && i + 2 < input.size()) {
      text.append(static_cast<unsigned char>(input[i + 1]) * size_t{64}, input[i + 2]);
      i += 2;
    } else {
      text.push_back(input[i]);
    }
  }
  return text;
}

}  // namespace

// The first byte chooses the size of the pieces the dump is fed in, so that
// lines are cut across pieces at every place.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64 * (data[0] >= 128 ? 67 : 1);
  const std::string text = Expand({reinterpret_cast<const char*>(data + 1), size - 1});

  RecordedMachine machine;
  MachineDumpReader pieces(&machine);
  RecordedProcessor processor;
  DumpReader reader(&processor);
  for (size_t at = 0; at < text.size(); at += piece) {
    pieces.Feed(text.data() + at, std::min(piece, text.size() - at));
    reader.Feed(text.data() + at, std::min(piece, text.size() - at));
  }
  pieces.Finish();
  reader.Finish();

  bool tooManyLeaves = false;
  const RecordedMachine expected = ReadLineByLine(text, &tooManyLeaves);
  if (!(machine == expected) || pieces.TooManyLeaves() != tooManyLeaves) __builtin_trap();
  if (machine.ProcessorCount() > RecordedMachine::kMaxProcessors) __builtin_trap();

  // The single-processor reader reads the first processor that holds a
  // leaf as the machine reader does (which may have dropped it, among
  // too many empty ones).
  size_t first = 0;
  while (first < machine.ProcessorCount() && machine.Processor(first).LeafCount() == 0) ++first;
  const bool found = first < machine.ProcessorCount();
  if (pieces.FoundLeaf() != found) __builtin_trap();
  if (reader.FoundLeaf() != found && !pieces.TooManyProcessors()) __builtin_trap();
  if (found && !(processor == machine.Processor(first))) __builtin_trap();
  if (reader.TooManyLeaves() && !pieces.TooManyLeaves()) __builtin_trap();
  return 0;
}
