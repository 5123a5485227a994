// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cpuid_library/text_util.h>

using namespace cpuidlib;

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t'; }

// Split the text into words and join them with single blanks.
std::string Reference(const std::string& text) {
  std::string result;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsWhitespace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsWhitespace(text[i])) ++i;
    if (i == start) break;
    if (!result.empty()) result += ' ';
    result.append(text, start, i - start);
  }
  return result;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input up to its first zero is the text; what follows stays behind
  // the terminator and must come out untouched.
  std::vector<char> buffer(data, data + size);
  buffer.push_back('\0');
  const std::string text(buffer.data());
  const std::vector<char> before = buffer;

  char* result = CollapseWhitespace(buffer.data());

  Check(result == buffer.data());
  const std::string collapsed(result);
  Check(collapsed == Reference(text));
  Check(collapsed.find('\t') == std::string::npos);
  Check(collapsed.find("  ") == std::string::npos);
  Check(collapsed.empty() || (collapsed.front() != ' ' && collapsed.back() != ' '));
  const size_t behind = collapsed.size() + 1;
  Check(std::memcmp(buffer.data() + behind, before.data() + behind, buffer.size() - behind) == 0);

  std::vector<char> again(collapsed.begin(), collapsed.end());
  again.push_back('\0');
  Check(std::string(CollapseWhitespace(again.data())) == collapsed);
  return 0;
}
