#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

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

  // Runs the program as a script would: no terminal on either side.
  Result Run(const std::string& arguments) {
    const std::string out = folder_ + "/stdout", err = folder_ + "/stderr";
    const std::string command = std::string("'") + TEST_CPUID_PROGRAM + "' " + arguments +
                                " </dev/null >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  std::string Dump(const char* name) { return std::string("'") + CPUID_DUMP_DIR + "/" + name + "'"; }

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
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {{folder_ + "/missing.txt", "No such file or directory"},
               {folder_, "Is a directory"},
               {folder_ + "/empty.txt", "no CPUID leaf found"},
               {folder_ + "/noise.bin", "no CPUID leaf found"}};
  for (const auto& c : cases) {
    const Result r = Run("--replay '" + c.file + "'");
    EXPECT_EQ(r.exitCode, 2) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_NE(r.err.find(c.file + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

TEST_F(PrintModeTest, AFailedWriteIsAnError) {
  const std::string command = std::string("'") + TEST_CPUID_PROGRAM + "' --print >/dev/full 2>'" +
                              folder_ + "/stderr'";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_NE(ReadFile(folder_ + "/stderr").find("cannot write the results"), std::string::npos);
}

TEST_F(PrintModeTest, OptionsAndUsage) {
  const Result help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u);
  const Result version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.out.find("test_cpuid "), std::string::npos);
  for (const char* wrong : {"--bogus", "--replay", "extra"}) {
    const Result r = Run(wrong);
    EXPECT_EQ(r.exitCode, 2) << wrong;
    EXPECT_EQ(r.out, "") << wrong;
    EXPECT_NE(r.err.find("Usage: "), std::string::npos) << wrong;
  }
}

}  // namespace
