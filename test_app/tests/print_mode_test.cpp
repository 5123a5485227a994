// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "program_test_support.h"

namespace {

// Results that could not be written end in exit code 1 and the system's
// reason; a reader that has gone is one such case, not a silent end.
TEST_F(ProgramTest, AFailedWriteIsAnErrorWithItsReason) {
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
      {"--record -", ">&-", "cannot write the recording: Bad file descriptor"},
      {"--record /dev/full", "", "cannot write /dev/full: No space left on device"},
      {"--record /nonexistent/x", "",
       "cannot write /nonexistent/x: cannot create a file in its folder: No such file or "
       "directory"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.arguments, "", c.output);
    EXPECT_EQ(r.exitCode, 1) << c.arguments << " " << c.output;
    EXPECT_EQ(r.err, std::string("test_cpuid: ") + c.message + "\n");
  }
  close(readerGoneEnd);

  // Past a file-size limit the write fails with EFBIG and the kernel sends
  // SIGXFSZ, whose default would end the program without a word.
  const Result limited = Run("--features", "ulimit -f 1; ", ">'" + PathOf("limited.txt") + "'");
  EXPECT_EQ(limited.exitCode, 1);
  EXPECT_EQ(limited.err, "test_cpuid: cannot write the results: File too large\n");
  const std::string recording = PathOf("limited.cpuid-r.txt");
  const Result recordLimited = Run("--record '" + recording + "'", "ulimit -f 1; ");
  EXPECT_EQ(recordLimited.exitCode, 1);
  EXPECT_EQ(recordLimited.err, "test_cpuid: cannot write " + recording + ": File too large\n");
}

}  // namespace
