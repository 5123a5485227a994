// SPDX-License-Identifier: MIT
#include <text_escape/escape_text.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  std::string in;
  std::string text;
  std::string json;
};

const Case kCases[] = {
    {"", "", "\"\""},
    {"AMD EPYC ~!", "AMD EPYC ~!", "\"AMD EPYC ~!\""},
    {"back\\slash", "back\\\\slash", "\"back\\\\slash\""},
    {"a \"quote\"", "a \"quote\"", "\"a \\\"quote\\\"\""},
    {std::string("nul\0end", 7), "nul\\x00end", "\"nul\\u0000end\""},
    {"\x01\t\n\r\x1b\x7f", "\\x01\\x09\\x0a\\x0d\\x1b\\x7f",
     "\"\\u0001\\u0009\\u000a\\u000d\\u001b\\u007f\""},
    {"\x80\xa0\xff", "\\x80\\xa0\\xff", "\"\\u0080\\u00a0\\u00ff\""},
};

TEST(EscapeText, KeepsPrintableAsciiAndEscapesEverythingElse) {
  for (const Case& c : kCases) EXPECT_EQ(text_escape::EscapeText(c.in), c.text) << c.text;
}

TEST(JsonString, IsPlainAsciiThatGivesEveryByteBack) {
  for (const Case& c : kCases) EXPECT_EQ(text_escape::JsonString(c.in), c.json) << c.json;
}

}  // namespace
