#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <cpuid_library/dump_reader.h>

using namespace cpuidlib;

namespace {

// What a dump means, the simple way: drop a byte order mark, split the whole
// text at line ends and read each line alone, the first line for a leaf and
// sub-leaf winning.
RecordedProcessor ReadWhole(std::string_view text) {
  RecordedProcessor processor;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    DumpLeaf leaf;
    if (ParseDumpLine(text.substr(0, end), &leaf)) {
      processor.Record(leaf.leaf, leaf.subleaf, leaf.registers);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return processor;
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

  RecordedProcessor processor;
  DumpReader reader(&processor);
  for (size_t at = 0; at < text.size(); at += piece) {
    reader.Feed(text.data() + at, std::min(piece, text.size() - at));
  }
  reader.Finish();

  const RecordedProcessor expected = ReadWhole(text);
  if (!(processor == expected)) __builtin_trap();
  if (reader.FoundLeaf() != (expected.LeafCount() > 0)) __builtin_trap();
  return 0;
}
