// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <cpuid_library/version.h>

namespace {

struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class PrintModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/print_mode_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the program as a script would: no terminal on either side. The shell
  // text before and after the program can feed it or take its output away.
  Result Run(const std::string& arguments, const std::string& before = "",
             const std::string& output = "") {
    const std::string out = folder_ + "/stdout", err = folder_ + "/stderr";
    const std::string command = before + "'" + TEST_CPUID_PROGRAM + "' " + arguments +
                                (before.empty() ? " </dev/null" : "") + " 2>'" + err + "' " +
                                (output.empty() ? ">'" + out + "'" : output);
    const int status = std::system(command.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  std::string Dump(const char* name) { return std::string("'") + CPUID_DUMP_DIR + "/" + name + "'"; }

  // The write end of a pipe whose reader is gone before the program starts.
  static int ReaderGonePipe() {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
    close(ends[0]);
    return ends[1];
  }

  std::string folder_;
};

TEST_F(PrintModeTest, ReplaysRecordedProcessors) {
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

TEST_F(PrintModeTest, EscapesControlAndHighBytesInTheBrand) {
  // The brand bytes: 'A' 01 'B' 0A ' ' 'C' 1B 'D' '\\' ' ' 'E' 80 'F' FF, then zeros.
  WriteFile(folder_ + "/odd.txt",
            "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
            "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
            "CPUID 80000002: 0A420141-441B4320-8045205C-0000FF46\n");
  const Result r = Run("--replay '" + folder_ + "/odd.txt'");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("\nProcessor ID  A\\x01B\\x0a C\\x1bD\\\\ E\\x80F\\xff\n"),
            std::string::npos)
      << r.out;
}

TEST_F(PrintModeTest, ReplayErrorsNameTheFileAndWriteNothing) {
  WriteFile(folder_ + "/empty.txt", "");
  std::mt19937 random(11);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteFile(folder_ + "/noise.bin", noise);
  std::string many;
  for (int leaf = 1; leaf <= 4096; ++leaf) {
    many += "intel_fn4[" + std::to_string(leaf) + "]=00000001 00000002 00000003 00000004\n";
  }
  WriteFile(folder_ + "/many.txt", many + "basic_cpuid[0]=00000001 756e6547 6c65746e 49656e69\n");
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {{folder_ + "/missing.txt", "cannot open: No such file or directory"},
               {folder_, "cannot read: Is a directory"},
               {folder_ + "/empty.txt", "no CPUID leaf found"},
               {folder_ + "/noise.bin", "no CPUID leaf found"},
               {folder_ + "/many.txt", "more than 4096 distinct CPUID leaves, more than are kept"}};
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
TEST_F(PrintModeTest, FileNamesInMessagesAreEscaped) {
  const Result r = Run("--replay \"$(printf 'x\\033[31my\\nz\\\\\\377')\"");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "test_cpuid: x\\x1b[31my\\x0az\\\\\\xff: cannot open: No such file or directory\n");

  const Result odd = Run("--replay \"$(printf '\\033]0;title\\a')\"");
  EXPECT_EQ(odd.err, "test_cpuid: \\x1b]0;title\\x07: cannot open: No such file or directory\n");

  const std::string hostile = folder_ + "/-a \"dump\"; $(x)";
  WriteFile(hostile, ReadFile(std::string(CPUID_DUMP_DIR) + "/host-epyc-kvm.cpuid-r.txt"));
  const Result found = Run("--replay '" + hostile + "'");
  EXPECT_EQ(found.exitCode, 0) << found.err;
  EXPECT_NE(found.out.find("Processor ID  AMD EPYC\n"), std::string::npos);
}

TEST_F(PrintModeTest, UsageErrorsNameTheArgumentAndTheReasonOnOneLine) {
  const struct {
    const char* arguments;
    const char* problem;
  } cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"-x", "unknown option '-x'"},
      {"-pq", "unknown option '-q'"},
      {"-p-", "unknown option '-' in '-p-'"},
      {"-jp-x", "unknown option '-' in '-jp-x'"},
      {"--replay", "missing FILE after '--replay'"},
      {"-r", "missing FILE after '-r'"},
      {"-pr", "missing FILE after '-r'"},
      {"--print=yes", "no value allowed in '--print=yes'"},
      {"extra", "unexpected argument 'extra'"},
      {"-- -p", "unexpected argument '-p'"},
      {"--print extra", "unexpected argument 'extra'"},
      {"\"$(printf -- '--\\033c')\"", "unknown option '--\\x1bc'"},
      {"--replay=", "empty FILE for '--replay'"},
      {"-r ''", "empty FILE for '--replay'"},
  };
  for (const auto& c : cases) {
    for (const char* output : {"", ">&-"}) {
      const Result r = Run(c.arguments, "", output);
      EXPECT_EQ(r.exitCode, 2) << c.arguments << output;
      EXPECT_EQ(r.out, "") << c.arguments;
      EXPECT_EQ(r.err, std::string("test_cpuid: ") + c.problem + "; see 'test_cpuid --help'\n")
          << c.arguments << output;
    }
  }
}

// Not even standard error's reader going away turns a usage error into a
// death by SIGPIPE.
TEST_F(PrintModeTest, AUsageErrorIsExitCodeTwoWhateverStandardErrorIs) {
  const int readerGone = ReaderGonePipe();
  EXPECT_EQ(Run("-x", "", ">/dev/null 2>&" + std::to_string(readerGone)).exitCode, 2);
  close(readerGone);
}

TEST_F(PrintModeTest, OptionsInEveryGnuSpelling) {
  const std::string epyc = Dump("host-epyc-kvm.cpuid-r.txt");
  const Result expected = Run("--print --replay " + epyc);
  ASSERT_EQ(expected.exitCode, 0);
  ASSERT_NE(expected.out.find("Processor ID  AMD EPYC\n"), std::string::npos);
  for (const std::string& arguments : std::vector<std::string>{
           "-p -r " + epyc, "--replay=" + epyc, "-r" + epyc, "-pr " + epyc, "--rep " + epyc,
           "-r " + epyc + " --"}) {
    const Result r = Run(arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << r.err;
    EXPECT_EQ(r.err, "") << arguments;
    EXPECT_EQ(r.out, expected.out) << arguments;
  }
  const Result hardware = Run("--");
  EXPECT_EQ(hardware.exitCode, 0);
  EXPECT_EQ(std::count(hardware.out.begin(), hardware.out.end(), '\n'), 9) << hardware.out;
}

TEST_F(PrintModeTest, HelpDocumentsEveryOptionAndVersionIsTheProjects) {
  for (const char* help : {"--help", "-h"}) {
    const Result r = Run(help);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Usage: test_cpuid ", 0), 0u);
    for (const char* mentioned : {"-p, --print", "-r, --replay=FILE", "-j, --json", "-h, --help",
                                  "-V, --version", "standard input", "255", "basic_cpuid",
                                  "CPUID 80000002", "eax=0x"}) {
      EXPECT_NE(r.out.find(mentioned), std::string::npos) << mentioned;
    }
  }
  for (const char* version : {"--version", "-V"}) {
    const Result r = Run(version);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("test_cpuid ") + CPUIDLIB_VERSION_STRING + "\n");
  }
}

// Results that could not be written end in exit code 1 and the system's
// reason; a reader that has gone is one such case, not a silent end.
TEST_F(PrintModeTest, AFailedWriteIsAnErrorWithItsReason) {
  const int readerGoneEnd = ReaderGonePipe();
  const std::string readerGone = ">&" + std::to_string(readerGoneEnd);
  const struct {
    const char* arguments;
    std::string output;
    const char* message;
  } cases[] = {
      {"--print", ">/dev/full", "cannot write the results: No space left on device"},
      {"--json", ">/dev/full", "cannot write the results: No space left on device"},
      {"--help", ">/dev/full", "cannot write the help: No space left on device"},
      {"--version", ">/dev/full", "cannot write the version: No space left on device"},
      {"--print", ">&-", "cannot write the results: Bad file descriptor"},
      {"--print", readerGone, "cannot write the results: Broken pipe"},
      {"--json", readerGone, "cannot write the results: Broken pipe"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.arguments, "", c.output);
    EXPECT_EQ(r.exitCode, 1) << c.arguments << " " << c.output;
    EXPECT_EQ(r.err, std::string("test_cpuid: ") + c.message + "\n");
  }
  close(readerGoneEnd);
}

TEST_F(PrintModeTest, ReplaysADumpFromStandardInput) {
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
TEST_F(PrintModeTest, ReplaysADumpInEveryEncodingAndWithoutItsLastLineEnd) {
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
    WriteFile(folder_ + "/" + name, content);
    const Result file = Run("--replay '" + folder_ + "/" + name + "'");
    EXPECT_EQ(file.exitCode, 0) << name << file.err;
    EXPECT_EQ(file.out, expected.out) << name;
    const Result piped = Run("--replay -", "cat '" + folder_ + "/" + name + "' | ");
    EXPECT_EQ(piped.out, expected.out) << name << " on standard input";
  }
}

// Each value as jq reads it back: the name as its code points, which must be
// the brand's bytes.
TEST_F(PrintModeTest, JsonIsReadBackByAJsonParser) {
  if (std::system("command -v jq >/dev/null") != 0) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "jq is missing";
    GTEST_SKIP() << "jq is missing";
  }
  WriteFile(folder_ + "/odd.txt",
            "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
            "CPUID 00000001: 00000000-00000000-00000001-00800000\n"
            "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
            "CPUID 80000002: 0A420141-441B4320-8045225C-0000FF46\n");
  const struct {
    std::string dump;
    std::string vendor;
    std::string name;
    const char* features;
  } cases[] = {
      {Dump("host-epyc-kvm.cpuid-r.txt"), "AuthenticAMD", "AMD EPYC",
       "sse4.2=true sse4.1=true sse3=true sse2=true sse=true mmx=true"},
      {Dump("GenuineIntel0000480_486_CPUID.txt"), "GenuineIntel",
       "i486 or early Pentium Processor",
       "sse4.2=false sse4.1=false sse3=false sse2=false sse=false mmx=false"},
      {Dump("AuthenticAMD0000662_K7_Palomino_CPUID.txt"), "AuthenticAMD",
       "Athlon XP (Palomin\x7f?00+",
       "sse4.2=false sse4.1=false sse3=false sse2=false sse=true mmx=true"},
      {"'" + folder_ + "/odd.txt'", "GenuineIntel", "A\x01" "B\n C\x1b" "D\\\"E\x80" "F\xff",
       "sse4.2=false sse4.1=false sse3=true sse2=false sse=false mmx=true"},
  };
  for (const auto& c : cases) {
    const Result raw = Run("--json --replay " + c.dump);
    ASSERT_EQ(raw.exitCode, 0) << raw.err;
    EXPECT_EQ(std::count_if(raw.out.begin(), raw.out.end(),
                            [](char b) { return static_cast<unsigned char>(b) >= 0x80; }),
              0)
        << "plain ASCII";
    const Result read = Run("--json --replay " + c.dump, "",
                            "| jq -r '[.cpuid, .vendor, (.name | explode | map(tostring) | join(\" \")),"
                            " (.features | to_entries | map(\"\\(.key)=\\(.value)\") | join(\" \"))]"
                            " | join(\"|\")' >'" + folder_ + "/stdout'");
    std::string codePoints;
    for (const char b : c.name) {
      codePoints += (codePoints.empty() ? "" : " ") +
                    std::to_string(static_cast<unsigned char>(b));
    }
    EXPECT_EQ(read.out, "true|" + c.vendor + "|" + codePoints + "|" + c.features + "\n")
        << c.dump;
  }
}

}  // namespace
