// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cpuid_library/version.h>

#include "program_test_support.h"

namespace {

TEST_F(ProgramTest, UsageErrorsNameTheArgumentAndTheReasonOnOneLine) {
  const struct {
    const char* arguments;
    const char* problem;
  } cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"-x", "unknown option '-x'"},
      {"-pq", "unknown option '-q'"},
      {"-p-", "unknown option '-' in '-p-'"},
      {"-jh-x", "unknown option '-' in '-jh-x'"},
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
      {"--record=", "empty FILE for '--record'"},
      {"-R ''", "empty FILE for '--record'"},
      {"--cpu=", "empty N for '--cpu'"},
      {"-c ''", "empty N for '--cpu'"},
      {"--re x", "ambiguous option '--re' (--replay, --record)"},
      {"--c=1", "ambiguous option '--c=1' (--caches, --cpu)"},
      {"--=x", "unknown option '--=x'"},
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

// One run does one thing: any two modes are refused, naming both, however
// they are spelled and in either order, before anything is read or
// written. The same mode twice is one mode.
TEST_F(ProgramTest, TwoModesAreAUsageErrorThatNamesBoth) {
  const std::string recording = PathOf("recorded");
  const struct {
    std::string spelled;
    const char* name;
  } modes[] = {
      {"--print", "--print"},
      {"-j", "--json"},
      {"--features", "--features"},
      {"-C", "--caches"},
      {"--topo", "--topology"},
      {"-w", "--window"},
      {"--record=" + recording, "--record"},
  };
  for (const auto& first : modes) {
    for (const auto& second : modes) {
      if (&first == &second) continue;
      const std::string arguments = first.spelled + " " + second.spelled;
      const Result r = Run(arguments);
      EXPECT_EQ(r.exitCode, 2) << arguments;
      EXPECT_EQ(r.out, "") << arguments;
      EXPECT_EQ(r.err, std::string("test_cpuid: mutually exclusive options '") + first.name +
                           "' and '" + second.name + "'; see 'test_cpuid --help'\n")
          << arguments;
    }
  }
  EXPECT_NE(access(recording.c_str(), F_OK), 0);
  EXPECT_EQ(Run("-pj").err,
            "test_cpuid: mutually exclusive options '--print' and '--json'; see 'test_cpuid "
            "--help'\n");
  const Result twice = Run("-p --print");
  EXPECT_EQ(twice.exitCode, 0) << twice.err;
  EXPECT_EQ(twice.out, Run("--print").out);
}

// Not even standard error's reader going away turns a usage error into a
// death by SIGPIPE.
TEST_F(ProgramTest, AUsageErrorIsExitCodeTwoWhateverStandardErrorIs) {
  const int readerGone = ReaderGonePipe();
  EXPECT_EQ(Run("-x", "", ">/dev/null 2>&" + std::to_string(readerGone)).exitCode, 2);
  close(readerGone);
}

TEST_F(ProgramTest, OptionsInEveryGnuSpelling) {
  const std::string epyc = Dump("host-epyc-kvm.cpuid-r.txt");
  const Result expected = Run("--print --replay " + epyc);
  ASSERT_EQ(expected.exitCode, 0);
  ASSERT_NE(expected.out.find("Processor ID  AMD EPYC\n"), std::string::npos);
  for (const std::string& arguments :
       std::vector<std::string>{"-p -r " + epyc, "--replay=" + epyc, "-r" + epyc, "-pr " + epyc,
                                "--rep " + epyc, "-r " + epyc + " --"}) {
    const Result r = Run(arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << r.err;
    EXPECT_EQ(r.err, "") << arguments;
    EXPECT_EQ(r.out, expected.out) << arguments;
  }
  const Result hardware = Run("--");
  EXPECT_EQ(hardware.exitCode, 0);
  EXPECT_EQ(std::count(hardware.out.begin(), hardware.out.end(), '\n'), 9) << hardware.out;
}

TEST_F(ProgramTest, HelpDocumentsEveryOptionAndVersionIsTheProjects) {
  for (const char* help : {"--help", "-h"}) {
    const Result r = Run(help);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Usage: test_cpuid ", 0), 0u);
    for (const char* mentioned :
         {"-p, --print", "-r, --replay=FILE", "-j, --json", "-h, --help", "-V, --version",
          "standard input", "255", "basic_cpuid", "CPUID 80000002", "eax=0x"}) {
      EXPECT_NE(r.out.find(mentioned), std::string::npos) << mentioned;
    }
  }
  for (const char* version : {"--version", "-V"}) {
    const Result r = Run(version);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("test_cpuid ") + CPUIDLIB_VERSION_STRING + "\n");
  }
}

}  // namespace
