// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "program_test_support.h"

namespace {

TEST_F(ProgramTest, ReplaysRecordedProcessors) {
  const struct {
    const char* dump;
    const char* rows;
  } cases[] = {
      {"AuthenticAMD0000662_K7_Palomino_CPUID.txt",
       "       CPUID  CPUID is supported\n"
       "Manufacturer  AuthenticAMD\n"
       "Processor ID  Athlon XP (Palomin\\x7f?00+\n"
       "     SSE 4.2  SSE4.2 Not Supported\n"
       "     SSE 4.1  SSE4.1 Not Supported\n"
       "       SSE 3  SSE3 Not Supported\n"
       "       SSE 2  SSE2 Not Supported\n"
       "         SSE  SSE Supported\n"
       "         MMX  MMX Supported\n"},
      {"GenuineIntel0000F24_P4_Northwood_CPUID.txt",
       "       CPUID  CPUID is supported\n"
       "Manufacturer  GenuineIntel\n"
       "Processor ID  Intel(R) Pentium(R) 4 CPU 1.60GHz\n"
       "     SSE 4.2  SSE4.2 Not Supported\n"
       "     SSE 4.1  SSE4.1 Not Supported\n"
       "       SSE 3  SSE3 Not Supported\n"
       "       SSE 2  SSE2 Supported\n"
       "         SSE  SSE Supported\n"
       "         MMX  MMX Supported\n"},
      {"Genuine__RDC0000586_RDC_CPUID.txt",
       "       CPUID  CPUID is supported\n"
       "Manufacturer  Genuine  RDC\n"
       "Processor ID  i486 or early Pentium Processor\n"
       "     SSE 4.2  SSE4.2 Not Supported\n"
       "     SSE 4.1  SSE4.1 Not Supported\n"
       "       SSE 3  SSE3 Not Supported\n"
       "       SSE 2  SSE2 Not Supported\n"
       "         SSE  SSE Not Supported\n"
       "         MMX  MMX Supported\n"},
      {"host-epyc-kvm.cpuid-r.txt",
       "       CPUID  CPUID is supported\n"
       "Manufacturer  AuthenticAMD\n"
       "Processor ID  AMD EPYC\n"
       "     SSE 4.2  SSE4.2 Supported\n"
       "     SSE 4.1  SSE4.1 Supported\n"
       "       SSE 3  SSE3 Supported\n"
       "       SSE 2  SSE2 Supported\n"
       "         SSE  SSE Supported\n"
       "         MMX  MMX Supported\n"},
  };
  for (const auto& c : cases) {
    for (const char* mode : {"", "--print "}) {
      const Result r = Run(std::string(mode) + "--replay " + Dump(c.dump));
      EXPECT_EQ(r.exitCode, 0) << c.dump;
      EXPECT_EQ(r.out, c.rows) << c.dump;
      EXPECT_EQ(r.err, "") << c.dump;
    }
  }
}

TEST_F(ProgramTest, EscapesControlAndHighBytesInTheBrand) {
  // The brand bytes: 'A' 01 'B' 0A ' ' 'C' 1B 'D' '\\' ' ' 'E' 80 'F' FF, then zeros.
  Write("odd.txt",
        "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
        "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
        "CPUID 80000002: 0A420141-441B4320-8045205C-0000FF46\n");
  const Result r = Run("--replay '" + Folder() + "/odd.txt'");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("\nProcessor ID  A\\x01B\\x0a C\\x1bD\\\\ E\\x80F\\xff\n"),
            std::string::npos)
      << r.out;
}

TEST_F(ProgramTest, ReplayErrorsNameTheFileAndWriteNothing) {
  Write("empty.txt", "");
  std::mt19937 random(11);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  Write("noise.bin", noise);
  std::string many;
  for (int leaf = 1; leaf <= 4096; ++leaf) {
    many += "intel_fn4[" + std::to_string(leaf) + "]=00000001 00000002 00000003 00000004\n";
  }
  Write("many.txt", many + "basic_cpuid[0]=00000001 756e6547 6c65746e 49656e69\n");
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {Folder() + "/missing.txt", "cannot open: No such file or directory"},
      {Folder(), "cannot read: Is a directory"},
      {Folder() + "/empty.txt", "no CPUID leaf found"},
      {Folder() + "/noise.bin", "no CPUID leaf found"},
      {Folder() + "/many.txt", "more than 4096 distinct CPUID leaves, more than are kept"}};
  for (const auto& c : cases) {
    for (const char* output : {"", ">&-", ">/dev/full"}) {
      const Result r = Run("--replay '" + c.file + "'", "", output);
      EXPECT_EQ(r.exitCode, 2) << c.file << output;
      EXPECT_EQ(r.out, "") << c.file;
      EXPECT_EQ(r.err, "test_cpuid: " + c.file + ": " + c.reason + "\n") << output;
    }
  }
}

// Whatever bytes a file name holds, they reach standard error escaped as the
// results are, on one line.
TEST_F(ProgramTest, FileNamesInMessagesAreEscaped) {
  const Result r = Run("--replay \"$(printf 'x\\033[31my\\nz\\\\\\377')\"");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "test_cpuid: x\\x1b[31my\\x0az\\\\\\xff: cannot open: No such file or directory\n");

  const Result odd = Run("--replay \"$(printf '\\033]0;title\\a')\"");
  EXPECT_EQ(odd.err, "test_cpuid: \\x1b]0;title\\x07: cannot open: No such file or directory\n");

  const std::string hostile = Write(
      "-a \"dump\"; $(x)", ReadFile(std::string(CPUID_DUMP_DIR) + "/host-epyc-kvm.cpuid-r.txt"));
  const Result found = Run("--replay '" + hostile + "'");
  EXPECT_EQ(found.exitCode, 0) << found.err;
  EXPECT_NE(found.out.find("Processor ID  AMD EPYC\n"), std::string::npos);
}

TEST_F(ProgramTest, ReplaysADumpFromStandardInput) {
  const Result r = Run("--replay -", "cat " + Dump("host-epyc-kvm.cpuid-r.txt") + " | ");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Run("--replay " + Dump("host-epyc-kvm.cpuid-r.txt")).out);

  const Result json = Run("-j -r -", "cat " + Dump("host-epyc-kvm.cpuid-r.txt") + " | ");
  EXPECT_EQ(json.out, Run("-j -r " + Dump("host-epyc-kvm.cpuid-r.txt")).out);

  const Result junk = Run("--replay -", "echo 'CPUID Manufacturer : AuthenticAMD' | ");
  EXPECT_EQ(junk.exitCode, 2);
  EXPECT_EQ(junk.out, "");
  EXPECT_EQ(junk.err, "test_cpuid: standard input: no CPUID leaf found\n");
}

// The same dump as a Windows editor saves it, in UTF-16 either way round,
// and without the last line end, from a file and from standard input.
TEST_F(ProgramTest, ReplaysADumpInEveryEncodingAndWithoutItsLastLineEnd) {
  const std::string ascii = ReadFile(std::string(CPUID_DUMP_DIR) + "/host-epyc-kvm.cpuid-r.txt");
  const Result expected = Run("--replay " + Dump("host-epyc-kvm.cpuid-r.txt"));
  ASSERT_NE(expected.out.find("Processor ID  AMD EPYC\n"), std::string::npos);
  std::string littleEndian = "\xFF\xFE", bigEndian = "\xFE\xFF";
  for (char c : ascii) {
    littleEndian += std::string{c, '\0'};
    bigEndian += std::string{'\0', c};
  }
  // Leaf 0x80000004 last: the name needs it.
  const size_t last = ascii.find("   0x80000004 0x00:");
  ASSERT_NE(last, std::string::npos);
  const std::string lastLine = ascii.substr(last, ascii.find('\n', last) - last);
  std::string reordered = ascii.substr(0, last) + ascii.substr(ascii.find('\n', last) + 1);
  reordered += lastLine;
  ASSERT_NE(reordered.back(), '\n');
  for (const auto& [name, content] : {std::pair<std::string, std::string>{"le.txt", littleEndian},
                                      {"be.txt", bigEndian},
                                      {"last.txt", reordered}}) {
    Write(name, content);
    const Result file = Run("--replay '" + Folder() + "/" + name + "'");
    EXPECT_EQ(file.exitCode, 0) << name << file.err;
    EXPECT_EQ(file.out, expected.out) << name;
    const Result piped = Run("--replay -", "cat '" + Folder() + "/" + name + "' | ");
    EXPECT_EQ(piped.out, expected.out) << name << " on standard input";
  }
}

}  // namespace

namespace {

// Two processors of different vendors: Intel's, then AMD's.
constexpr char kTwoProcessors[] =
    "CPU 0:\n"
    "   0x00000000 0x00: eax=0x00000001 ebx=0x756e6547 ecx=0x6c65746e edx=0x49656e69\n"
    "CPU 1:\n"
    "   0x00000000 0x00: eax=0x00000001 ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n";

// --cpu chooses a processor of the dump for each mode; past the last one,
// or on a number that is none, it is a usage error.
TEST_F(ProgramTest, CpuChoosesAProcessorOfTheDump) {
  const std::string dump = Write("two.cpuid-r.txt", kTwoProcessors);
  for (const char* mode : {"--print", "--json"}) {
    EXPECT_NE(Run(std::string(mode) + " --replay " + dump).out.find("GenuineIntel"),
              std::string::npos)
        << mode;
    const Result second = Run(std::string(mode) + " --cpu 1 --replay " + dump);
    EXPECT_EQ(second.exitCode, 0) << mode;
    EXPECT_NE(second.out.find("AuthenticAMD"), std::string::npos) << mode << ": " << second.out;
  }
  const struct {
    const char* arguments;
    const char* error;
  } refused[] = {
      {"--cpu 2", "test_cpuid: --cpu 2: the dump holds 2 logical processors\n"},
      {"--cpu=-1",
       "test_cpuid: not a logical processor's number (0, 1, ...) '-1'; see "
       "'test_cpuid --help'\n"},
      {"-c 1x",
       "test_cpuid: not a logical processor's number (0, 1, ...) '1x'; see "
       "'test_cpuid --help'\n"},
      {"--cpu", "test_cpuid: missing N after '--cpu'; see 'test_cpuid --help'\n"},
  };
  for (const auto& c : refused) {
    const Result r = Run(std::string("--print --replay ") + dump + " " + c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_EQ(r.err, c.error) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// --record with --cpu N writes processor N alone: the section the whole
// recording gives it, under its own number, and nothing of the others.
TEST_F(ProgramTest, RecordWithCpuWritesThatProcessorAlone) {
  const std::string dump = Write("two.cpuid-r.txt", std::string(kTwoProcessors) + "xcr0=0x7\n");
  const Result whole = Run("--record - --replay " + dump);
  const Result alone = Run("--record - --cpu 1 --replay " + dump);
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  const size_t second = whole.out.find("CPU 1:\n");
  ASSERT_NE(second, std::string::npos) << whole.out;
  EXPECT_EQ(alone.out, whole.out.substr(second));
  EXPECT_EQ(alone.out.rfind("CPU 1:\n   0x00000000 0x00: eax=0x00000001 ebx=0x68747541 "
                            "ecx=0x444d4163 edx=0x69746e65\n",
                            0),
            0u)
      << alone.out;
  // XCR0 as docs/dump-formats.md gives its line: EDX:EAX of the made-up leaf "XCR0".
  EXPECT_NE(alone.out.find("\n   0x58435230 0x00: eax=0x00000007 ebx=0x00000000 ecx=0x00000000 "
                           "edx=0x00000000\n"),
            std::string::npos)
      << alone.out;
}

// A processor that the recording could not read (an empty section) is
// listed as such, is not tested by default, and cannot be chosen.
TEST_F(ProgramTest, AProcessorTheRecordingCouldNotReadIsListedNotTested) {
  const std::string dump = Write("hole.cpuid-r.txt",
                                 "CPU 0:\n"
                                 "CPU 1:\n"
                                 "   0x00000000 0x00: eax=0x00000001 ebx=0x68747541 "
                                 "ecx=0x444d4163 edx=0x69746e65\n");
  EXPECT_NE(Run("--print --replay " + dump).out.find("AuthenticAMD"), std::string::npos);
  const Result topology = Run("--topology --replay " + dump);
  EXPECT_NE(topology.out.find("Not readable: 1"), std::string::npos) << topology.out;
  const Result chosen = Run("--print --cpu 0 --replay " + dump);
  EXPECT_EQ(chosen.exitCode, 2);
  EXPECT_EQ(chosen.err, "test_cpuid: --cpu 0: the dump holds no leaves of it (it was not read)\n");
}

}  // namespace
