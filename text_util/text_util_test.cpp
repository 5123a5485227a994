// SPDX-License-Identifier: MIT
#include <cpuid_library/text_util.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace cpuidlib {

namespace {

TEST(CopyString, EmptyTextWritesOnlyTheTerminator) {
  char destination[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(CopyString("", destination), 0);
  EXPECT_EQ(std::string(destination, 4), std::string("\0xxx", 4));
}

TEST(CopyString, WritesLengthPlusOneBytesAndReturnsLength) {
  const char* source = "Pentium Pro, II or Celeron Processor";
  ASSERT_EQ(std::strlen(source), 36u);
  char destination[40];
  std::memset(destination, 'x', sizeof destination);
  EXPECT_EQ(CopyString(source, destination), 36);
  EXPECT_EQ(std::memcmp(destination, source, 37), 0);
  EXPECT_EQ(destination[37], 'x');
}

TEST(CopyString, StopsAtTheFirstZeroAndKeepsHighBytes) {
  const char source[] = "\xA0\x01z\0tail";
  char destination[sizeof source];
  std::memset(destination, 'x', sizeof destination);
  EXPECT_EQ(CopyString(source, destination), 3);
  EXPECT_EQ(std::string(destination, 5), std::string("\xA0\x01z\0x", 5));
}

struct CollapseCase {
  std::string input;
  std::string expected;
};

void PrintTo(const CollapseCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.input);
}

class CollapseWhitespaceTest : public ::testing::TestWithParam<CollapseCase> {};

// The text sits between guard bytes inside a larger buffer, so that a write
// before the start or a change behind the new terminator shows.
TEST_P(CollapseWhitespaceTest, CollapsesInPlaceAndLeavesTheRestAlone) {
  const CollapseCase& c = GetParam();
  std::string buffer = "##" + c.input + std::string(1, '\0') + "@@";
  const std::string before = buffer;
  char* text = &buffer[2];

  EXPECT_EQ(CollapseWhitespace(text), text);

  EXPECT_EQ(std::string(text), c.expected);
  EXPECT_EQ(buffer.substr(0, 2), "##");
  const size_t behind = 2 + c.expected.size() + 1;
  EXPECT_EQ(buffer.substr(behind), before.substr(behind))
      << "bytes behind the new terminator changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollapseWhitespaceTest,
    ::testing::Values(CollapseCase{"", ""}, CollapseCase{" ", ""}, CollapseCase{"\t", ""},
                      CollapseCase{" \t \t  ", ""}, CollapseCase{"a", "a"},
                      CollapseCase{"   leading", "leading"}, CollapseCase{"\t\tleading", "leading"},
                      CollapseCase{"trailing \t ", "trailing"},
                      CollapseCase{"trailing ", "trailing"}, CollapseCase{"one \t  two", "one two"},
                      CollapseCase{"one\ttwo", "one two"}, CollapseCase{"a b c", "a b c"},
                      CollapseCase{"       Intel(R)  Core(TM) i7-3770K CPU @ 3.50GHz",
                                   "Intel(R) Core(TM) i7-3770K CPU @ 3.50GHz"},
                      CollapseCase{"cr\rlf\nnbsp\xA0", "cr\rlf\nnbsp\xA0"},
                      CollapseCase{" \r ", "\r"}, CollapseCase{"\xA0 \xA0", "\xA0 \xA0"},
                      CollapseCase{"\v\f", "\v\f"}));

}  // namespace

}  // namespace cpuidlib
