// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "program_test_support.h"

namespace {

// Each value as jq reads it back: the name as its code points, which must be
// the brand's bytes.
TEST_F(ProgramTest, JsonIsReadBackByAJsonParser) {
  if (std::system("command -v jq >/dev/null") != 0) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "jq is missing";
    GTEST_SKIP() << "jq is missing";
  }
  Write("odd.txt",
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
      {Dump("GenuineIntel0000480_486_CPUID.txt"), "GenuineIntel", "i486 or early Pentium Processor",
       "sse4.2=false sse4.1=false sse3=false sse2=false sse=false mmx=false"},
      {Dump("AuthenticAMD0000662_K7_Palomino_CPUID.txt"), "AuthenticAMD",
       "Athlon XP (Palomin\x7f?00+",
       "sse4.2=false sse4.1=false sse3=false sse2=false sse=true mmx=true"},
      {"'" + Folder() + "/odd.txt'", "GenuineIntel",
       "A\x01"
       "B\n C\x1b"
       "D\\\"E\x80"
       "F\xff",
       "sse4.2=false sse4.1=false sse3=true sse2=false sse=false mmx=true"},
  };
  for (const auto& c : cases) {
    const Result raw = Run("--json --replay " + c.dump);
    ASSERT_EQ(raw.exitCode, 0) << raw.err;
    EXPECT_EQ(std::count_if(raw.out.begin(), raw.out.end(),
                            [](char b) { return static_cast<unsigned char>(b) >= 0x80; }),
              0)
        << "plain ASCII";
    const Result read =
        Run("--json --replay " + c.dump, "",
            "| jq -r '[.cpuid, .vendor, (.name | explode | map(tostring) | join(\" \")),"
            " (.features | to_entries | map(\"\\(.key)=\\(.value)\") | join(\" \"))]"
            " | join(\"|\")' >'" +
                Folder() + "/stdout'");
    std::string codePoints;
    for (const char b : c.name) {
      codePoints += (codePoints.empty() ? "" : " ") + std::to_string(static_cast<unsigned char>(b));
    }
    EXPECT_EQ(read.out, "true|" + c.vendor + "|" + codePoints + "|" + c.features + "\n") << c.dump;
  }
}

}  // namespace
