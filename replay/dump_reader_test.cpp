// SPDX-License-Identifier: MIT
#include <cpuid_library/dump_reader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "temp_folder.h"

namespace cpuidlib {

namespace {

struct LineCase {
  const char* line;
  bool isLeaf;
  DumpLeaf expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.line).substr(0, 40));
}

class ParseDumpLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseDumpLineTest, AcceptsTheGrammarAndNothingElse) {
  const LineCase& c = GetParam();
  DumpLeaf leaf{};
  ASSERT_EQ(ParseDumpLine(c.line, &leaf), c.isLeaf) << c.line;
  if (!c.isLeaf) return;
  EXPECT_EQ(leaf.leaf, c.expected.leaf);
  EXPECT_EQ(leaf.subleaf, c.expected.subleaf);
  EXPECT_EQ(leaf.registers.eax, c.expected.registers.eax);
  EXPECT_EQ(leaf.registers.ebx, c.expected.registers.ebx);
  EXPECT_EQ(leaf.registers.ecx, c.expected.registers.ecx);
  EXPECT_EQ(leaf.registers.edx, c.expected.registers.edx);
}

constexpr DumpLeaf kLeaf1{0x80000002, 0, {0x20444D41, 0x35342D45, 0x50412030, 0x69772055}};
constexpr DumpLeaf kNone{};

constexpr DumpLeaf kVendorLeaf{0, 0, {0x00000001, 0x68747541, 0x444D4163, 0x69746E65}};

INSTANTIATE_TEST_SUITE_P(
    AidaLines, ParseDumpLineTest,
    ::testing::Values(
        LineCase{"CPUID 80000002: 20444D41-35342D45-50412030-69772055", true, kLeaf1},
        LineCase{"CPUID 80000002 :20444d41-35342d45-50412030-69772055\r", true, kLeaf1},
        LineCase{"CPUID 80000002 : 20444D41 35342D45 50412030 69772055", true, kLeaf1},
        LineCase{"CPUID 80000002: 20444D41-35342D45-50412030-69772055 [AMD E-450 ]", true, kLeaf1},
        LineCase{"CPUID 0000000D: 00000001-00000002-00000003-00000004 [SL 01] [SSE]",
                 true,
                 {0xD, 1, {1, 2, 3, 4}}},
        LineCase{"CPUID 8000001D: 00000001-00000002-00000003-00000004 [SL 1A]",
                 true,
                 {0x8000001D, 0x1A, {1, 2, 3, 4}}},
        LineCase{"CPUID 80000002: 20444D41-35342D45-50412030-69772055\r\n", true, kLeaf1},
        LineCase{"CPUID 0000000D: 00000001-00000002-00000003-00000004 [SL 01",
                 true,
                 {0xD, 0, {1, 2, 3, 4}}},
        LineCase{"CPUID 00000000 00000001-68747541-444D4163-69746E65", true, kVendorLeaf},
        LineCase{"CPUID 00000000  \t00000001-68747541-444D4163-69746E65\r", true, kVendorLeaf},
        LineCase{"\tCPUID\t00000000\t \t00000001-68747541-444D4163-69746E65", true, kVendorLeaf},
        LineCase{"CPUID Manufacturer : AuthenticAMD", false, kNone},
        LineCase{"CPUID CPU Name     : AMD-K6tm w/ multimedia extensions", false, kNone},
        LineCase{"CPUID Registers (CPU #1):", false, kNone},
        LineCase{"CPUID 80000002: 20444D41-35342D45-50412030", false, kNone},
        LineCase{"CPUID 80000002: 20444D41-35342D45-50412030-6977205", false, kNone},
        LineCase{"CPUID 80000002: 20444D41-35342D45-50412030-697720551", false, kNone},
        LineCase{"CPUID 8000002: 20444D41-35342D45-50412030-69772055", false, kNone},
        LineCase{"CPUID 8000000220444D41-35342D45-50412030-69772055", false, kNone},
        LineCase{"CPUID 80000002: 20444D41-35342D45-5041203G-69772055", false, kNone},
        LineCase{"CPUID 80000002 - 20444D41-35342D45-50412030-69772055", false, kNone},
        LineCase{"CPUID80000002: 20444D41-35342D45-50412030-69772055", false, kNone},
        LineCase{"CPUID 80000002-20444D41-35342D45-50412030-69772055", false, kNone},
        LineCase{"CPUID 800000020: 20444D41-35342D45-50412030-69772055", false, kNone},
        LineCase{"------[ Logical CPU #0 ]------", false, kNone}, LineCase{"", false, kNone}));

INSTANTIATE_TEST_SUITE_P(
    LibcpuidLines, ParseDumpLineTest,
    ::testing::Values(
        LineCase{"basic_cpuid[0]=00000001 68747541 444d4163 69746e65", true, kVendorLeaf},
        LineCase{"ext_cpuid[2]=20444d41 35342d45 50412030 69772055\r", true, kLeaf1},
        LineCase{"intel_fn4[1]=00000001 00000002 00000003 00000004", true, {4, 1, {1, 2, 3, 4}}},
        LineCase{"intel_fn11[1]=00000001 00000002 00000003 00000004", true, {0xB, 1, {1, 2, 3, 4}}},
        LineCase{
            "intel_fn12h[2]=00000001 00000002 00000003 00000004", true, {0x12, 2, {1, 2, 3, 4}}},
        LineCase{
            "intel_fn14h[0]=00000001 00000002 00000003 00000004", true, {0x14, 0, {1, 2, 3, 4}}},
        LineCase{"amd_fn8000001dh[3]=00000001 00000002 00000003 00000004",
                 true,
                 {0x8000001D, 3, {1, 2, 3, 4}}},
        LineCase{
            "basic_cpuid[10]=0000000A 00000002 00000003 00000004", true, {10, 0, {0xA, 2, 3, 4}}},
        LineCase{"ext_cpuid[2]=20444d41 35342d45 50412030 69772055 \t \r\n", true, kLeaf1},
        LineCase{"basic_cpuid[0000000010]=0000000A 00000002 00000003 00000004",
                 true,
                 {10, 0, {0xA, 2, 3, 4}}},
        LineCase{"intel_fn4[4294967295]=00000001 00000002 00000003 00000004",
                 true,
                 {4, 0xFFFFFFFF, {1, 2, 3, 4}}},
        LineCase{"amd_fn80000026h[3]=00000000 00000000 00000004 00000000",
                 true,
                 {0x80000026, 3, {0, 0, 4, 0}}},
        LineCase{"via_cpuid[1]=00000001 00000002 00000003 00000004",
                 true,
                 {0xC0000001, 0, {1, 2, 3, 4}}},
        LineCase{"ext_cpuid[2]=20444d41 35342d45 50412030 697720551", false, kNone},
        LineCase{"basic_cpuid[00000000010]=0000000A 00000002 00000003 00000004", false, kNone},
        LineCase{"ext_cpuid[2]=20444d41-35342d45-50412030-69772055", false, kNone},
        LineCase{"ext_cpuid[2]=20444d41 35342d45 50412030", false, kNone},
        LineCase{"ext_cpuid[2]=20444d41 35342d45 50412030 69772055 extra", false, kNone},
        LineCase{"ext_cpuid[0x2]=20444d41 35342d45 50412030 69772055", false, kNone},
        LineCase{"ext_cpuid[2147483648]=20444d41 35342d45 50412030 69772055", false, kNone},
        LineCase{"basic_cpuid[4294967296]=00000001 68747541 444d4163 69746e65", false, kNone},
        LineCase{"basic_cpuid[]=00000001 68747541 444d4163 69746e65", false, kNone},
        LineCase{"basic_cpuid[0] = 00000001 68747541 444d4163 69746e65", false, kNone},
        LineCase{"intel_fn7[0]=00000001 00000002 00000003 00000004", false, kNone},
        LineCase{"version=0.6.4", false, kNone}));

INSTANTIATE_TEST_SUITE_P(
    CpuidToolLines, ParseDumpLineTest,
    ::testing::Values(LineCase{"   0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45 ecx=0x50412030 "
                               "edx=0x69772055",
                               true, kLeaf1},
                      LineCase{"   0x0000000d 0x02: eax=0x00000100 ebx=0x00000240 ecx=0x00000000 "
                               "edx=0x00000000",
                               true,
                               {0xD, 2, {0x100, 0x240, 0, 0}}},
                      LineCase{"CPU:", false, kNone}, LineCase{"CPU 1:", false, kNone},
                      LineCase{"   0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45 ecx=0x50412030 "
                               "edx=0x697720551",
                               false, kNone},
                      LineCase{"   0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45", false, kNone},
                      LineCase{"   0x80000002 0x00: ebx=0x35342d45 eax=0x20444d41 ecx=0x50412030 "
                               "edx=0x69772055",
                               false, kNone},
                      LineCase{"   0x80000002 0x00: eax=0x20444d41 ebx=0x35342d45 ecx=0x50412030 "
                               "edx=0x6977 2055",
                               false, kNone}));

// A line is judged whole: what a reader that keeps only part of each line
// would see must not change its meaning.
TEST(ParseDumpLine, JudgesALongLineByAllOfIt) {
  const std::string nineDigits = "CPUID 00000000: 0000000D-756E6547-6C65746E-49656E695";
  const std::string valid = "CPUID 00000000: 0000000D-756E6547-6C65746E-49656E69";
  DumpLeaf leaf{};
  EXPECT_FALSE(ParseDumpLine(std::string(205, ' ') + nineDigits, &leaf));
  EXPECT_FALSE(ParseDumpLine(std::string(10, ' ') + nineDigits, &leaf));
  ASSERT_TRUE(ParseDumpLine(std::string(300, ' ') + valid, &leaf));
  EXPECT_EQ(leaf.registers.ebx, 0x756E6547u);
  ASSERT_TRUE(ParseDumpLine(std::string(1 << 20, '\t') + valid, &leaf));

  const std::string comment = " " + std::string(243, 'x') + " [SL 01]";
  ASSERT_TRUE(ParseDumpLine(valid + comment, &leaf));
  EXPECT_EQ(leaf.subleaf, 1u);

  const std::string atTheLimit =
      valid + " " + std::string(kMaxDumpLineLength - valid.size() - 1, 'x');
  EXPECT_TRUE(ParseDumpLine(atTheLimit + "\r", &leaf));
  EXPECT_FALSE(ParseDumpLine(atTheLimit + "x", &leaf)) << "longer than any leaf line";
}

RecordedProcessor ReadInPieces(const std::string& dump, size_t piece) {
  RecordedProcessor processor;
  DumpReader reader(&processor);
  for (size_t at = 0; at < dump.size(); at += piece) {
    reader.Feed(dump.data() + at, std::min(piece, dump.size() - at));
  }
  reader.Finish();
  return processor;
}

// Fed in pieces of every size, the reader gives what the whole lines give.
TEST(DumpReader, ReadsLongLinesAsTheirWholeText) {
  const std::string valid = "CPUID 00000000: 0000000D-756E6547-6C65746E-49656E69";
  const std::string dump =
      std::string(205, ' ') + "CPUID 00000001: 00000000-00000000-00000000-123456789\n" +
      std::string(300, ' ') + "CPUID 80000000: 80000004-00000000-00000000-00000000\n" +
      "CPUID 00000000: 0000000D-49414D41-4D414D41-4D414D41 " + std::string(250, 'x') +
      " [SL 01]\n" + valid + " [SL 00]\n" + "CPUID 00000002: 00000001-00000002-00000003-00000004 " +
      std::string(1 << 16, 'y') + "\n";
  for (size_t piece : {size_t{1}, size_t{7}, size_t{256}, size_t{4097}, dump.size()}) {
    RecordedProcessor processor = ReadInPieces(dump, piece);
    EXPECT_EQ(processor.Cpuid(1).edx, 0u) << "a nine-digit register is no leaf; piece " << piece;
    EXPECT_EQ(processor.Cpuid(0x80000000).eax, 0x80000004u) << "piece " << piece;
    EXPECT_EQ(processor.Cpuid(0).ebx, 0x756E6547u) << "sub-leaf 0 is GenuineIntel; piece " << piece;
    EXPECT_EQ(processor.Cpuid(0, 1).ebx, 0x49414D41u) << "piece " << piece;
    EXPECT_EQ(processor.Cpuid(2).eax, 0u) << "too long to be a leaf; piece " << piece;
  }
}

// Only the first processor counts: a later one's lines fill in nothing.
TEST(DumpReader, FirstLineForALeafWinsAndMissingLeavesReadAsZero) {
  RecordedProcessor processor;
  DumpReader reader(&processor);
  const std::string dump =
      "------[ Logical CPU #0 ]------\n"
      "CPUID 00000001: 00000001-00000002-00000003-00000004\n"
      "CPUID 0000000D: 0000000A-0000000B-0000000C-0000000D [SL 01]\n"
      "CPUID 00000001: 000000FF-000000FF-000000FF-000000FF\n"
      "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
      "------[ Logical CPU #1 ]------\n"
      "CPUID 00000001: 000000FF-000000FF-000000FF-000000FF\n"
      "CPUID 0000000D: 00000000-00000000-00000000-000000EE [SL 00]\n"
      "CPUID 80000001: 00000000-00000000-00000000-000000EE";
  // Fed a byte at a time, so that every line is split across pieces.
  for (char c : dump) reader.Feed(&c, 1);
  reader.Finish();

  ASSERT_TRUE(reader.FoundLeaf());
  EXPECT_EQ(processor.Cpuid(1).eax, 1u);
  EXPECT_EQ(processor.Cpuid(0xD, 1).edx, 0xDu);
  EXPECT_EQ(processor.Cpuid(0x80000000).eax, 0x80000004u);
  EXPECT_FALSE(processor.Recorded(0xD, 0)) << "the second processor's";
  EXPECT_FALSE(processor.Recorded(0x80000001, 0)) << "the second processor's last line";
  const CpuidRegisters missing = processor.Cpuid(0x80000002);
  EXPECT_EQ(missing.eax | missing.ebx | missing.ecx | missing.edx, 0u);
}

TEST(ParseXcr0Line, ReadsOneToSixteenDigitsAndNothingElse) {
  const struct {
    const char* line;
    bool isXcr0;
    uint64_t value;
  } cases[] = {
      {"xcr0=0x7", true, 0x7},
      {"  xcr0=0x00000000000002e7\r\n", true, 0x2E7},
      {"xcr0=0x40000000000602E7 \t", true, 0x40000000000602E7},
      {"xcr0=0xFFFFFFFFFFFFFFFF", true, ~uint64_t{0}},
      {"xcr0=0x1FFFFFFFFFFFFFFFF", false, 0},  // seventeen digits
      {"xcr0=0x", false, 0},
      {"xcr0=7", false, 0},
      {"xcr0=0x7 and more", false, 0},
      {"xcr0 = 0x7", false, 0},
      {"XCR0=0xE7", true, 0xE7},
      {"Xcr0=0x7", false, 0},
      {"", false, 0},
      {"   0x58435230 0x00: eax=0x000002e7 ebx=0x00000000 ecx=0x00000000 edx=0x40000000", true,
       0x40000000000002E7},
      {"0x58435230 0x0: eax=0x7 ebx=0x0 ecx=0x0 edx=0x0\r", true, 0x7},
  };
  for (const auto& c : cases) {
    uint64_t value = 0;
    EXPECT_EQ(ParseXcr0Line(c.line, &value), c.isXcr0) << c.line;
    if (c.isXcr0) {
      EXPECT_EQ(value, c.value) << c.line;
    }
    DumpLeaf leaf;
    EXPECT_FALSE(ParseDumpLine(c.line, &leaf)) << c.line;
  }
  // Another sub-leaf of that leaf is a leaf like any other.
  const char* const otherSubleaf = "   0x58435230 0x01: eax=0x7 ebx=0x0 ecx=0x0 edx=0x0";
  uint64_t value = 0;
  DumpLeaf leaf;
  EXPECT_FALSE(ParseXcr0Line(otherSubleaf, &value));
  EXPECT_TRUE(ParseDumpLine(otherSubleaf, &leaf));
}

// The recorded processor answers sub-leaves through the processor interface,
// and XCR0 only where the dump records it, the first line winning.
TEST(DumpReader, ReadsSubleavesAndXcr0ThroughTheProcessorInterface) {
  RecordedProcessor without;
  DumpReader plain(&without);
  const std::string leaves =
      "CPUID 00000007: 00000001-00000002-00000003-00000004 [SL 00]\n"
      "CPUID 00000007: 0000000A-0000000B-0000000C-0000000D [SL 01]\n";
  plain.Feed(leaves.data(), leaves.size());
  plain.Finish();
  Processor& processor = without;
  EXPECT_EQ(processor.CpuidSubleaf(7, 1).eax, 0xAu);
  EXPECT_EQ(processor.CpuidSubleaf(7, 0).eax, 0x1u);
  EXPECT_EQ(processor.CpuidSubleaf(7, 2).eax, 0u);
  uint64_t xcr0 = 1;
  EXPECT_FALSE(processor.ReadXcr0(&xcr0));

  RecordedProcessor with;
  DumpReader reader(&with);
  const std::string dump = leaves + "xcr0=0x2e7\nxcr0=0x7\n";
  reader.Feed(dump.data(), dump.size());
  reader.Finish();
  Processor& recorded = with;
  ASSERT_TRUE(recorded.ReadXcr0(&xcr0));
  EXPECT_EQ(xcr0, 0x2E7u);
  EXPECT_FALSE(with == without) << "XCR0 is part of what was recorded";

  RecordedProcessor onlyXcr0;
  DumpReader none(&onlyXcr0);
  none.Feed("xcr0=0x7\n", 9);
  none.Finish();
  EXPECT_FALSE(none.FoundLeaf()) << "XCR0 alone is no dump";
}

TEST(DumpReader, SkipsAByteOrderMarkAndEndsLinesAtEveryKindOfLineEnd) {
  const std::string dump =
      "\xEF\xBB\xBF"
      "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\r"
      "CPUID 00000001: 00000001-00000002-00000003-00000004\r\n"
      "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
      "\xEF\xBB\xBF"
      "CPUID 80000002: 00000001-00000002-00000003-00000004\n";
  for (size_t piece : {size_t{1}, size_t{2}, dump.size()}) {
    RecordedProcessor processor = ReadInPieces(dump, piece);
    EXPECT_EQ(processor.Cpuid(0).ebx, 0x756E6547u) << "piece " << piece;
    EXPECT_EQ(processor.Cpuid(1).edx, 4u) << "piece " << piece;
    EXPECT_EQ(processor.Cpuid(0x80000000).eax, 0x80000004u) << "piece " << piece;
    EXPECT_EQ(processor.Cpuid(0x80000002).eax, 0u) << "a mark inside is text; piece " << piece;
  }
}

// Each character of an ASCII text as one UTF-16 unit, after the mark.
std::string Utf16(const std::string& ascii, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) {
    bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return bytes;
}

TEST(DumpReader, ReadsUtf16InEitherByteOrderAsItsText) {
  const std::string ascii =
      "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\r\n"
      "CPUID 80000000: 80000004-00000000-00000000-00000000";
  // "é" and "😀" (a surrogate pair) in a line that is no leaf, then a leaf.
  const std::string otherLE("\xE9\x00\x3D\xD8\x00\xDE\r\x00\n\x00", 10);
  const std::string otherBE("\x00\xE9\xD8\x3D\xDE\x00\x00\r\x00\n", 10);
  const std::string leaf2 = "CPUID 00000001: 00000001-00000002-00000003-00000004\n";
  for (bool littleEndian : {true, false}) {
    const std::string dump = Utf16(ascii + "\n", littleEndian) +
                             (littleEndian ? otherLE : otherBE) +
                             Utf16(leaf2, littleEndian).substr(2);
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, dump.size()}) {
      RecordedProcessor processor = ReadInPieces(dump, piece);
      EXPECT_EQ(processor.Cpuid(0).ebx, 0x756E6547u) << littleEndian << " piece " << piece;
      EXPECT_EQ(processor.Cpuid(0x80000000).eax, 0x80000004u) << littleEndian << piece;
      EXPECT_EQ(processor.Cpuid(1).edx, 4u) << littleEndian << " piece " << piece;
      EXPECT_EQ(processor.LeafCount(), 3u);
    }
  }
  EXPECT_EQ(ReadInPieces(Utf16(ascii, true).substr(1), 7).LeafCount(), 0u)
      << "without its mark, UTF-16 is not read as text";
}

// A lone surrogate stands for a character the line does not have: the line
// it is in is no leaf, whichever half it is and wherever it stands.
TEST(DumpReader, ALineWithALoneSurrogateIsNoLeaf) {
  const std::string before = "CPUID 0000", after = "0001: 00000001-00000002-00000003-00000004\n";
  const std::string next = "CPUID 00000002: 00000005-00000006-00000007-00000008\n";
  for (bool littleEndian : {true, false}) {
    for (const char* unit : {"\xD8\x00", "\xDC\x00", "\xDB\xFF"}) {
      const std::string surrogate =
          littleEndian ? std::string{unit[1], unit[0]} : std::string(unit, 2);
      const std::string dump =
          Utf16(before, littleEndian) + surrogate + Utf16(after + next, littleEndian).substr(2);
      RecordedProcessor processor = ReadInPieces(dump, 3);
      EXPECT_EQ(processor.Cpuid(1).eax, 0u) << littleEndian;
      EXPECT_EQ(processor.Cpuid(2).eax, 5u) << littleEndian << ": the next line is read";
    }
  }
}

// Sub-leaves of any size are their leaf's: none takes another leaf's place.
TEST(RecordedProcessor, LargeSubleavesStayWithTheirLeaf) {
  RecordedProcessor processor;
  ASSERT_TRUE(processor.Record(5, 0, {5, 5, 5, 5}));
  ASSERT_TRUE(processor.Record(4, 0x10000, {4, 4, 4, 4}));
  ASSERT_TRUE(processor.Record(4, 0xFFFFFFFF, {6, 6, 6, 6}));
  EXPECT_EQ(processor.Cpuid(5, 0).eax, 5u);
  EXPECT_EQ(processor.Cpuid(4, 0x10000).eax, 4u);
  EXPECT_EQ(processor.Cpuid(4, 0xFFFFFFFF).eax, 6u);
  EXPECT_EQ(processor.Cpuid(4, 0).eax, 0u);
  EXPECT_EQ(processor.Cpuid(0x40005, 0).eax, 0u);
  EXPECT_EQ(processor.LeafCount(), 3u);
}

// Only a whole mark is skipped: the bytes of one begun and not finished are
// the first line's.
TEST(DumpReader, APartialByteOrderMarkIsText) {
  const std::string second = "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n";
  for (const std::string start : {"\xEF", "\xEF\xBB", "\xFF", "\xFE"}) {
    const std::string dump =
        start + "CPUID 00000001: 00000001-00000002-00000003-00000004\n" + second;
    for (size_t piece : {size_t{1}, size_t{2}, dump.size()}) {
      RecordedProcessor processor = ReadInPieces(dump, piece);
      EXPECT_EQ(processor.Cpuid(1).eax, 0u) << "piece " << piece;
      EXPECT_EQ(processor.Cpuid(0).ebx, 0x756E6547u) << "piece " << piece;
    }
    EXPECT_EQ(ReadInPieces(start, 1).LeafCount(), 0u);
  }
}

// Leading blanks and tabs count toward no limit; the text after them may be
// 4,096 bytes and no more.
TEST(DumpReader, ALineOfExactlyTheLimitIsALeaf) {
  const std::string valid = "CPUID 00000000: 0000000D-756E6547-6C65746E-49656E69 ";
  const std::string atTheLimit = valid + std::string(kMaxDumpLineLength - valid.size(), 'x');
  ASSERT_EQ(atTheLimit.size(), kMaxDumpLineLength);
  const struct {
    std::string line;
    bool isLeaf;
  } cases[] = {
      {atTheLimit, true},
      {atTheLimit + "x", false},
      {std::string(5000, '\t') + atTheLimit, true},
      {std::string(2000, ' ') + std::string(2000, '\t') + atTheLimit, true},
      {std::string(10, '\t') + atTheLimit + "x", false},
  };
  for (const auto& c : cases) {
    for (const char* end : {"\n", "\r\n", ""}) {
      const std::string dump = c.line + end;
      for (size_t piece : {size_t{1}, size_t{4096}, dump.size()}) {
        EXPECT_EQ(ReadInPieces(dump, piece).LeafCount(), c.isLeaf ? 1u : 0u)
            << c.line.size() << " bytes, piece " << piece;
      }
    }
  }
}

TEST(RecordedProcessor, EqualOnlyWithTheSameLeavesAndEveryRegister) {
  const CpuidRegisters registers{1, 2, 3, 4};
  RecordedProcessor one;
  one.Record(1, 0, registers);
  RecordedProcessor same;
  same.Record(1, 0, registers);
  EXPECT_TRUE(one == same);
  for (int changed = 0; changed < 4; ++changed) {
    CpuidRegisters other = registers;
    uint32_t* const all[] = {&other.eax, &other.ebx, &other.ecx, &other.edx};
    *all[changed] = 99;
    RecordedProcessor different;
    different.Record(1, 0, other);
    EXPECT_FALSE(one == different) << "register " << changed;
  }
  RecordedProcessor otherSubleaf;
  otherSubleaf.Record(1, 1, registers);
  EXPECT_FALSE(one == otherSubleaf);
  RecordedProcessor more = same;
  more.Record(2, 0, registers);
  EXPECT_FALSE(one == more);
}

TEST(DumpReader, AVeryLongLineIsSkippedWithoutLosingTheNextOne) {
  RecordedProcessor processor;
  DumpReader reader(&processor);
  const std::string longLine(1 << 20, 'A');
  reader.Feed(longLine.data(), longLine.size());
  const std::string leaf = "\nCPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n";
  reader.Feed(leaf.data(), leaf.size());
  reader.Finish();
  EXPECT_EQ(processor.LeafCount(), 1u);
  EXPECT_EQ(processor.Cpuid(0).ebx, 0x756E6547u);
}

TEST(DumpReader, DistinctLeavesBeyondTheLimitAreDropped) {
  RecordedProcessor processor;
  DumpReader reader(&processor);
  char line[64];
  for (uint32_t leaf = 0; leaf < RecordedProcessor::kMaxLeaves + 100; ++leaf) {
    const int n =
        std::snprintf(line, sizeof line, "CPUID %08X: 00000001-00000002-00000003-00000004\n", leaf);
    reader.Feed(line, static_cast<size_t>(n));
  }
  reader.Finish();
  EXPECT_EQ(processor.LeafCount(), RecordedProcessor::kMaxLeaves);
  EXPECT_EQ(processor.Cpuid(0).eax, 1u);
  EXPECT_TRUE(reader.TooManyLeaves());
}

// As many distinct leaves as are kept, each repeated as for a second
// logical processor, is a whole dump.
TEST(DumpReader, TheLimitItselfIsNotTooMany) {
  RecordedProcessor processor;
  DumpReader reader(&processor);
  char line[64];
  for (int copy = 0; copy < 2; ++copy) {
    for (uint32_t leaf = 0; leaf < RecordedProcessor::kMaxLeaves; ++leaf) {
      const int n = std::snprintf(line, sizeof line,
                                  "CPUID %08X: 00000001-00000002-00000003-0000000%d\n", leaf, copy);
      reader.Feed(line, static_cast<size_t>(n));
    }
  }
  reader.Finish();
  EXPECT_FALSE(reader.TooManyLeaves());
  EXPECT_EQ(processor.Cpuid(5).edx, 0u) << "the first copy wins";
}

class LoadDumpErrorTest : public TempFolderTest {
 protected:
  void ExpectError(const std::string& path, const std::string& reason) {
    RecordedProcessor processor;
    std::string error;
    EXPECT_FALSE(LoadDump(path, &processor, &error));
    EXPECT_EQ(error, reason);
  }
};

TEST_F(LoadDumpErrorTest, NamesTheFileAndTheReason) {
  ExpectError(PathOf("missing.txt"), "cannot open: No such file or directory");
  ExpectError(Folder(), "cannot read: Is a directory");
  ExpectError(Write("empty.txt", ""), "no CPUID leaf found");
  ExpectError(Write("report.txt", "CPUID Manufacturer : AuthenticAMD\nCPU:\n"),
              "no CPUID leaf found");
  std::mt19937 random(7);
  std::string noise(1 << 16, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  ExpectError(Write("noise.bin", noise), "no CPUID leaf found");
  std::string many;
  for (uint32_t leaf = 1; leaf <= RecordedProcessor::kMaxLeaves; ++leaf) {
    many += "intel_fn4[" + std::to_string(leaf) + "]=00000001 00000002 00000003 00000004\n";
  }
  many += "basic_cpuid[0]=00000001 756e6547 6c65746e 49656e69\n";
  ExpectError(Write("many.txt", many), "more than 4096 distinct CPUID leaves, more than are kept");
}

TEST_F(LoadDumpErrorTest, TheLastLineNeedsNoLineEnd) {
  const std::string path = Write("last.txt", "basic_cpuid[0]=00000001 756e6547 6c65746e 49656e69");
  RecordedProcessor processor;
  std::string error;
  ASSERT_TRUE(LoadDump(path, &processor, &error)) << error;
  EXPECT_EQ(processor.Cpuid(0).ebx, 0x756E6547u);
  FILE* file = std::fopen(path.c_str(), "rb");
  RecordedProcessor fromStream;
  ASSERT_TRUE(ReadDump(file, &fromStream, &error)) << error;
  std::fclose(file);
  EXPECT_TRUE(fromStream == processor);
}

}  // namespace

}  // namespace cpuidlib
