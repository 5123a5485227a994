// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "program_test_support.h"

namespace {

bool HaveJq() {
  if (std::system("command -v jq >/dev/null") == 0) return true;
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string(ci) == "true") ADD_FAILURE() << "jq is missing";
  return false;
}

// The snapshot's keys as a JSON parser reads them, for processors whose
// family, model, level and hypervisor Debian's cpuid and the psABI's lists
// give. Without XSAVE enabled no state is, so what is usable is known.
TEST_F(ProgramTest, JsonGivesSignatureHypervisorAndLevels) {
  if (!HaveJq()) GTEST_SKIP() << "jq is missing";
  const struct {
    const char* dump;
    const char* expected;
  } cases[] = {
      {"host-epyc-kvm.cpuid-r.txt", "25 1 1 10489617|KVMKVMKVM KVM|3 null|true null"},
      {"GenuineIntel00806F8_SapphireRapids_05_CPUID.txt", "6 143 8 526072|null|4 null|true null"},
      {"AuthenticAMD0020FB1_K8_Manchester_CPUID.txt", "15 43 1 135089|null|1 1|true array"},
      {"GenuineIntel0000480_486_CPUID.txt", "4 8 0 1152|null|null null|true array"},
  };
  for (const auto& c : cases) {
    const Result r =
        Run("--json --replay " + Dump(c.dump), "",
            "| jq -r '[(.signature | \"\\(.family) \\(.model) \\(.stepping) \\(.eax)\"),"
            " (.hypervisor | if . == null then \"null\" else \"\\(.signature) \\(.name)\" end),"
            " \"\\(.x86_64_level) \\(.x86_64_level_usable)\","
            " \"\\(.flags | index(\"fpu\") != null) \\(.usable | type)\"] | join(\"|\")' >'" +
                Folder() + "/stdout'");
    EXPECT_EQ(r.out, std::string(c.expected) + "\n") << c.dump;
  }
}

// Where the dump records XCR0 the listing says what a program may use;
// where it does not, that this is unknown. The SSE family never depends on
// it.
TEST_F(ProgramTest, FeaturesSayWhatTheOsLetsAProgramUse) {
  const std::string dump = ReadFile(std::string(CPUID_DUMP_DIR) + "/host-epyc-kvm.cpuid-r.txt");
  const struct {
    const char* xcr0Line;
    const char* avx;
  } cases[] = {
      {"", "avx                  present, OS support unknown (no XCR0 in the dump)\n"},
      {"xcr0=0x3\n", "avx                  present, not enabled by the OS\n"},
      {"xcr0=0x7\n", "avx                  usable\n"},
  };
  for (const auto& c : cases) {
    Write("dump.txt", dump + c.xcr0Line);
    const Result r = Run("-f --replay '" + Folder() + "/dump.txt'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(c.avx), std::string::npos) << c.xcr0Line << r.out;
    EXPECT_NE(r.out.find("sse4_2               usable\n"), std::string::npos) << c.xcr0Line;
    EXPECT_EQ(r.out.find("avx512f"), std::string::npos) << "Milan has no AVX-512";
    // The guest's leaf 7 ECX bit 7, where its kernel never enabled user
    // shadow stacks (no user_shstk in its /proc/cpuinfo).
    EXPECT_NE(
        r.out.find("shstk                present, OS support not shown by CPUID (IA32_XSS)\n"),
        std::string::npos)
        << c.xcr0Line;
    EXPECT_EQ(r.out.rfind("fpu                  usable\n", 0), 0u) << "in the table's order";
  }
  const Result json = Run("--json --replay '" + Folder() + "/dump.txt'");
  EXPECT_NE(json.out.find("\"x86_64_level\": 3, \"x86_64_level_usable\": 3,"), std::string::npos);
  const size_t usable = json.out.find("\"usable\": [");
  ASSERT_NE(usable, std::string::npos);
  EXPECT_EQ(json.out.find("\"shstk\"", usable), std::string::npos) << "shstk listed as usable";
}

}  // namespace
