// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program_test_support.h"

namespace {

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

// AMX's tiles are usable once Linux grants them (arch_prctl
// ARCH_REQ_XCOMP_PERM) where XCR0 enables both of their state components,
// XTILECFG (bit 17) and XTILEDATA (bit 18); with either missing its
// instructions fault. Sapphire Rapids reports AMX-BF16, AMX-TILE and
// AMX-INT8 (leaf 7 EDX bits 22, 24 and 25).
TEST_F(ProgramTest, AmxIsUsableOnceRequestedWhereXcr0EnablesTheTiles) {
  const std::string dump =
      ReadFile(std::string(CPUID_DUMP_DIR) + "/GenuineIntel00806F8_SapphireRapids_05_CPUID.txt");
  const struct {
    const char* xcr0;
    const char* state;
  } cases[] = {
      {"0x602e7", "usable once requested (arch_prctl ARCH_REQ_XCOMP_PERM)"},
      {"0x2e7", "present, not enabled by the OS"},
      {"0x202e7", "present, not enabled by the OS"},
      {"0x402e7", "present, not enabled by the OS"},
  };
  for (const auto& c : cases) {
    Write("dump.txt", dump + "xcr0=" + c.xcr0 + "\n");
    const Result r = Run("--features --replay '" + PathOf("dump.txt") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* amx : {"amx_bf16", "amx_tile", "amx_int8"}) {
      const std::string row = std::string(amx) + std::string(21 - std::strlen(amx), ' ') + c.state;
      EXPECT_NE(r.out.find("\n" + row + "\n"), std::string::npos) << c.xcr0 << " " << amx;
    }
  }
}

// What the source does not tell is null, as a JSON parser reads it: the
// Palomino's L2 from 0x80000006 (ECX 0x01008140: code 8, "16 to 31 ways"
// in AMD's APM, so no count of sets, and nothing of inclusiveness); what
// is usable from a dump without XCR0 (the Ivy Bridge report has no xcr0
// line); the name of a hypervisor that leaf 1 ECX bit 31 reports but no
// base at 0x40000000 names.
TEST_F(ProgramTest, JsonIsNullWhereTheSourceDoesNotTell) {
  if (!HaveJq()) GTEST_SKIP() << "jq is missing";
  Write("hypervisor.txt",
        "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
        "CPUID 00000001: 000306A9-00000800-80000000-00000000\n");
  const struct {
    std::string dump;
    const char* filter;
    const char* expected;
  } cases[] = {
      {Dump("AuthenticAMD0000662_K7_Palomino_CPUID.txt"),
       ".caches[] | select(.level == 2) | [.size, .ways, .ways_at_least, .sets, .inclusive]",
       "[262144,16,true,null,null]"},
      {Dump("GenuineIntel00306A9_IvyBridge_CPUID.txt"), "[.x86_64_level_usable, .usable]",
       "[null,null]"},
      {"'" + PathOf("hypervisor.txt") + "'", ".hypervisor", "{\"signature\":\"\",\"name\":null}"},
  };
  for (const auto& c : cases) {
    const Result r = Run("--json --replay " + c.dump, "",
                         "| jq -c '" + std::string(c.filter) + "' >'" + PathOf("stdout") + "'");
    EXPECT_EQ(r.out, std::string(c.expected) + "\n") << c.dump << " " << c.filter;
  }
}

}  // namespace
