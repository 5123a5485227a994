// SPDX-License-Identifier: MIT
#include "escape_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeText, KeepsPrintableAsciiAndEscapesEverythingElse) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"AMD EPYC ~!", "AMD EPYC ~!"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x01\t\n\r\x1b\x7f", "\\x01\\x09\\x0a\\x0d\\x1b\\x7f"},
      {"\x80\xa0\xff", "\\x80\\xa0\\xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(win32_layer::EscapeText(c.in), c.out);
}

}  // namespace
