// SPDX-License-Identifier: MIT
#include <cpuid_library/text_util.h>

namespace cpuidlib {

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int32_t CopyString(const char* source, char* destination) {
  int32_t i = 0;
  while ((destination[i] = source[i]) != '\0') ++i;
  return i;
}

// A trailing run ends the text where its blank would have gone, so nothing
// behind the new terminator is ever written.
char* CollapseWhitespace(char* text) {
  const char* read = text;
  char* write = text;
  while (IsWhitespace(*read)) ++read;
  for (;;) {
    if (IsWhitespace(*read)) {
      while (IsWhitespace(*read)) ++read;
      if (*read == '\0') {
        *write = '\0';
        break;
      }
      *write++ = ' ';
    }
    const char c = *read++;
    *write++ = c;
    if (c == '\0') break;
  }
  return text;
}

}  // namespace cpuidlib
