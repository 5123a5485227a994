// SPDX-License-Identifier: MIT
#include <cpuid_library/snapshot.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "identity/compiler_targets.h"

namespace cpuidlib {

namespace {

// The instruction sets GCC emits only from their intrinsics (or builtins
// such as __builtin_prefetch and __builtin_ia32_rdpkru): a target that
// enables them runs where they are missing as long as the program does
// not call them. GCC 12's alderlake enables SGX, which Alder Lake's
// desktop parts lack, and its skylake HLE, which microcode hides.
const std::set<std::string> kIntrinsicsOnly = {
    "adx",
    "adcx",
    "aes",
    "amx-bf16",
    "amx-complex",
    "amx-fp16",
    "amx-int8",
    "amx-tile",
    "cldemote",
    "clflushopt",
    "clwb",
    "clzero",
    "cmpccxadd",
    "crc32",
    "enqcmd",
    "fsgsbase",
    "fxsr",
    "hle",
    "hreset",
    "kl",
    "lwp",
    "movdir64b",
    "movdiri",
    "mwait",
    "mwaitx",
    "pclmul",
    "pconfig",
    "pku",
    "prefetchi",
    "prefetchw",
    "prefetchwt1",
    "prfchw",
    "ptwrite",
    "raoint",
    "rdpid",
    "rdrnd",
    "rdseed",
    "rtm",
    "serialize",
    "sgx",
    "sha",
    "sha512",
    "sm3",
    "sm4",
    "tbm",
    "tsxldtrk",
    "uintr",
    "user_msr",
    "usermsr",
    "vaes",
    "vpclmulqdq",
    "waitpkg",
    "wbnoinvd",
    "widekl",
    "xsave",
    "xsavec",
    "xsaveopt",
    "xsaves",
    "avx512vp2intersect",
    "avx512pf",
    "avx5124fmaps",
    "avx5124vnniw",
};

// GCC's names (its -m options and its manual's) of the instruction sets it
// emits on its own, and Linux's for them.
const std::map<std::string, std::string> kEmitted = {
    {"mmx", "mmx"},
    {"sse", "sse"},
    {"sse2", "sse2"},
    {"sse3", "pni"},
    {"ssse3", "ssse3"},
    {"sse4.1", "sse4_1"},
    {"sse4.2", "sse4_2"},
    {"sse4a", "sse4a"},
    {"popcnt", "popcnt"},
    {"abm", "abm"},
    {"lzcnt", "abm"},
    {"cx16", "cx16"},
    {"sahf", "lahf_lm"},
    {"movbe", "movbe"},
    {"avx", "avx"},
    {"avx2", "avx2"},
    {"f16c", "f16c"},
    {"fma", "fma"},
    {"fma4", "fma4"},
    {"xop", "xop"},
    {"bmi", "bmi1"},
    {"bmi2", "bmi2"},
    {"3dnow", "3dnow"},
    {"3dnowa", "3dnowext"},
    {"gfni", "gfni"},
    {"gfni-sse", "gfni"},
    {"avx512f", "avx512f"},
    {"avx512cd", "avx512cd"},
    {"avx512bw", "avx512bw"},
    {"avx512dq", "avx512dq"},
    {"avx512vl", "avx512vl"},
    {"avx512er", "avx512er"},
    {"avx512ifma", "avx512ifma"},
    {"avx512vbmi", "avx512vbmi"},
    {"avx512vbmi2", "avx512_vbmi2"},
    {"avx512vnni", "avx512_vnni"},
    {"avx512bitalg", "avx512_bitalg"},
    {"avx512vpopcntdq", "avx512_vpopcntdq"},
    {"avx512bf16", "avx512_bf16"},
    {"avx512fp16", "avx512_fp16"},
    {"avx512-fp16", "avx512_fp16"},
    {"avxvnni", "avx_vnni"},
    {"avx-vnni", "avx_vnni"},
    {"avxifma", "avx_ifma"},
    {"avxvnniint8", "avx_vnni_int8"},
    {"avxneconvert", "avx_ne_convert"},
    {"avxvnniint16", "avx_vnni_int16"},
    {"64-bit", "lm"},
    {"x86-64", "lm"},
};

// What -Q --help=target shows besides instruction sets: the ABI, tuning
// and the x87's use.
const std::set<std::string> kNotInstructionSets = {
    "128bit-long-double",
    "96bit-long-double",
    "32",
    "64",
    "align-stringops",
    "fancy-math-387",
    "no-fancy-math-387",
    "fp-ret-in-387",
    "glibc",
    "hard-float",
    "soft-float",
    "ieee-fp",
    "long-double-80",
    "push-args",
    "red-zone",
    "no-red-zone",
    "stv",
    "tls-direct-seg-refs",
    "vzeroupper",
    "direct-extern-access",
    "sse4",
    "no-sse4",
    "accumulate-outgoing-args",
    "avx256-split-unaligned-load",
    "avx256-split-unaligned-store",
    "80387",
};

std::set<std::string> Features(const TargetRow& target) {
  std::set<std::string> names;
  for (const TargetRow* t = &target; t != nullptr; t = FindCompilerTarget(t->below.text())) {
    ForEachFeatureAdded(*t, [&](cpuidlib_feature feature) { names.insert(FeatureName(feature)); });
  }
  return names;
}

std::string Run(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) {
    *status = -1;
    return output;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  *status = pclose(pipe);
  return output;
}

bool Accepted(const std::string& flags) {
  int status;
  Run("gcc " + flags + " -E -x c /dev/null", &status);
  return status == 0;
}

// The options of a -Q --help=target listing that are [enabled].
std::set<std::string> Enabled(const std::string& flags) {
  int status;
  std::istringstream lines(Run("gcc " + flags + " -Q --help=target", &status));
  std::set<std::string> options;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string option, state;
    if (words >> option >> state && state == "[enabled]" && option.rfind("-m", 0) == 0) {
      options.insert(option.substr(2));
    }
  }
  return options;
}

// What the installed GCC's code for a target may use: the instruction sets
// it enables, the x87 (-m80387), CMPXCHG8B where its atomics use it, CMOV
// where it emits one, and long mode where it compiles 64-bit code.
std::set<std::string> GccFeatures(const std::string& name, std::string* unknown) {
  const bool lm = Accepted("-m64 -march=" + name);
  const std::string flags = (lm ? "-m64" : "-m32") + std::string(" -march=") + name;
  std::set<std::string> features;
  for (const std::string& option : Enabled(flags)) {
    if (option == "80387") features.insert("fpu");
    if (option == "sahf" && !lm) continue;  // always there in 32-bit code
    const auto emitted = kEmitted.find(option);
    if (emitted != kEmitted.end()) {
      features.insert(emitted->second);
    } else if (kIntrinsicsOnly.count(option) == 0 && kNotInstructionSets.count(option) == 0) {
      *unknown += " " + option;
    }
  }
  if (lm) features.insert("lm");
  int status;
  const std::string m32 = "gcc -m32 -march=" + name;
  if (Run(m32 + " -dM -E -x c /dev/null", &status).find("__GCC_HAVE_SYNC_COMPARE_AND_SWAP_8") !=
      std::string::npos) {
    features.insert("cx8");
  }
  if (Run("echo 'int f(int a, int b) { return a > b ? a : b; } "
          "int g(int a, int b, int c) { return a < b ? b : c; }' | " +
              m32 + " -O2 -S -o - -x c -",
          &status)
          .find("cmov") != std::string::npos) {
    features.insert("cmov");
  }
  return features;
}

int Release(const char* release) {
  int major = 0, minor = 0;
  std::sscanf(release, "GCC %d.%d", &major, &minor);
  return major * 100 + minor;
}

// Names later releases dropped: GCC 15 no longer knows the Xeon Phis.
const std::map<std::string, int> kDroppedIn = {{"knl", 1500}, {"knm", 1500}};

bool HaveGcc(int* version) {
  int status;
  const std::string text = Run("gcc -dumpfullversion", &status);
  int major = 0, minor = 0;
  if (status != 0 || std::sscanf(text.c_str(), "%d.%d", &major, &minor) != 2) return false;
  *version = major * 100 + minor;
  return Accepted("-m32 -march=i686");
}

// Every target the installed GCC knows has the instruction sets our table
// gives it, as that GCC enables them; it knows exactly the names of the
// releases up to its own, but for those later ones dropped.
TEST(CompilerTargets, AgreeWithTheInstalledGcc) {
  int version;
  if (!HaveGcc(&version)) GTEST_SKIP() << "no gcc that builds 32-bit code";
  for (size_t i = 0; i < kCompilerTargetCount; ++i) {
    const TargetRow& target = kCompilerTargets[i];
    const auto dropped = kDroppedIn.find(target.name.text());
    const bool known = Release(target.release.text()) <= version &&
                       (dropped == kDroppedIn.end() || version < dropped->second);
    ASSERT_EQ(Accepted("-m32 -march=" + std::string(target.name.text())), known)
        << target.name.text() << " (" << target.release.text() << ")";
    if (!known) continue;
    std::string unknown;
    const std::set<std::string> gcc = GccFeatures(target.name.text(), &unknown);
    EXPECT_EQ(unknown, "") << target.name.text() << ": options neither emitted nor listed";
    EXPECT_EQ(Features(target), gcc) << target.name.text();
  }
}

// The targets newer than Debian 12's GCC 12.2, as the manual of the release
// that brought each lists them (x86 Options, -march=); those of a line
// repeat the list of the one they extend.
const std::string kEmeraldRapids =
    "MOVBE, MMX, SSE, SSE2, SSE3, SSSE3, SSE4.1, SSE4.2, POPCNT, CX16, SAHF, FXSR, AVX, "
    "XSAVE, PCLMUL, FSGSBASE, RDRND, F16C, AVX2, BMI, BMI2, LZCNT, FMA, MOVBE, HLE, "
    "RDSEED, ADCX, PREFETCHW, AES, CLFLUSHOPT, XSAVEC, XSAVES, SGX, AVX512F, AVX512VL, "
    "AVX512BW, AVX512DQ, AVX512CD, PKU, AVX512VBMI, AVX512IFMA, SHA, AVX512VNNI, GFNI, "
    "VAES, AVX512VBMI2, VPCLMULQDQ, AVX512BITALG, RDPID, AVX512VPOPCNTDQ, PCONFIG, "
    "WBNOINVD, CLWB, MOVDIRI, MOVDIR64B, ENQCMD, CLDEMOTE, PTWRITE, WAITPKG, SERIALIZE, "
    "TSXLDTRK, UINTR, AMX-BF16, AMX-TILE, AMX-INT8, AVX-VNNI, AVX512-FP16, AVX512BF16";

const std::string kAlderLake =
    "MOVBE, MMX, SSE, SSE2, SSE3, SSSE3, SSE4.1, SSE4.2, POPCNT, AES, PREFETCHW, "
    "PCLMUL, RDRND, XSAVE, XSAVEC, XSAVES, XSAVEOPT, FSGSBASE, PTWRITE, RDPID, SGX, "
    "GFNI-SSE, CLWB, MOVDIRI, MOVDIR64B, CLDEMOTE, WAITPKG, ADCX, AVX, AVX2, BMI, BMI2, "
    "F16C, FMA, LZCNT, PCONFIG, PKU, VAES, VPCLMULQDQ, SERIALIZE, HRESET, KL, WIDEKL, "
    "AVX-VNNI";

const std::string kZnver4 =
    "BMI, BMI2, CLWB, F16C, FMA, FSGSBASE, AVX, AVX2, ADCX, RDSEED, MWAITX, SHA, "
    "CLZERO, AES, PCLMUL, CX16, MOVBE, MMX, SSE, SSE2, SSE3, SSE4A, SSSE3, SSE4.1, "
    "SSE4.2, ABM, XSAVEC, XSAVES, CLFLUSHOPT, POPCNT, RDPID, WBNOINVD, PKU, VPCLMULQDQ, "
    "VAES, AVX512F, AVX512DQ, AVX512IFMA, AVX512CD, AVX512BW, AVX512VL, AVX512BF16, "
    "AVX512VBMI, AVX512VBMI2, AVX512VNNI, AVX512BITALG, AVX512VPOPCNTDQ, GFNI";

const std::string kLujiazui =
    "x86-64, MOVBE, MMX, SSE, SSE2, SSE3, SSSE3, SSE4.1, SSE4.2, AES, PCLMUL, RDRND, "
    "XSAVE, XSAVEOPT, FSGSBASE, CX16, ABM, BMI, BMI2, F16C, FXSR, RDSEED";

const struct {
  const char* name;
  const char* release;
  std::string list;
} kManual[] = {
    {"emeraldrapids", "GCC 13.1", kEmeraldRapids},
    {"graniterapids", "GCC 13.1", kEmeraldRapids + ", AMX-FP16, PREFETCHI"},
    {"graniterapids-d", "GCC 14.1", kEmeraldRapids + ", AMX-FP16, PREFETCHI, AMX-COMPLEX"},
    {"raptorlake", "GCC 13.1", kAlderLake},
    {"meteorlake", "GCC 13.1", kAlderLake},
    {"arrowlake", "GCC 14.1",
     kAlderLake + ", UINTR, AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD"},
    {"arrowlake-s", "GCC 14.1",
     kAlderLake +
         ", UINTR, AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD, AVXVNNIINT16, SHA512, SM3, "
         "SM4"},
    {"lunarlake", "GCC 14.1",
     kAlderLake +
         ", UINTR, AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD, AVXVNNIINT16, SHA512, SM3, "
         "SM4"},
    {"pantherlake", "GCC 14.1",
     kAlderLake +
         ", UINTR, AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD, AVXVNNIINT16, SHA512, SM3, "
         "SM4, PREFETCHI"},
    {"sierraforest", "GCC 13.1",
     kAlderLake + ", AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD, ENQCMD, UINTR"},
    {"grandridge", "GCC 13.1",
     kAlderLake + ", AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD, ENQCMD, UINTR, RAOINT"},
    {"clearwaterforest", "GCC 14.1",
     kAlderLake + ", AVXIFMA, AVXVNNIINT8, AVXNECONVERT, CMPCCXADD, ENQCMD, UINTR, AVXVNNIINT16, "
                  "SHA512, SM3, SM4, USER_MSR, PREFETCHI"},
    {"znver4", "GCC 13.1", kZnver4 + ", 64-bit"},
    {"znver5", "GCC 14.1",
     kZnver4 + ", AVX512VP2INTERSECT, AVXVNNI, MOVDIRI, MOVDIR64B, PREFETCHI, 64-bit"},
    {"lujiazui", "GCC 13.1", kLujiazui},
    {"yongfeng", "GCC 14.1", kLujiazui + ", AVX, AVX2, FMA, SHA, LZCNT"},
    {"shijidadao", "GCC 15.1", kLujiazui + ", AVX, AVX2, FMA, SHA, LZCNT"},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// Each newer target against its release's manual. The manual leaves out
// what every x86-64 processor has and what the targets below it in the
// line hold (the x87, CMOV, CMPXCHG8B and 16B, SAHF), which the installed
// GCC checked for those; in GCC F16C brings AVX with it, ABM POPCNT.
TEST(CompilerTargets, TheNewerOnesAgreeWithGccsManual) {
  const std::set<std::string> unlisted = {"fpu", "cmov", "cx8", "cx16", "lahf_lm", "lm"};
  std::set<std::string> documented;
  for (const auto& entry : kManual) {
    const TargetRow* target = FindCompilerTarget(entry.name);
    ASSERT_NE(target, nullptr) << entry.name;
    EXPECT_STREQ(target->release.text(), entry.release) << entry.name;
    documented.insert(entry.name);
    std::set<std::string> manual;
    std::istringstream names(entry.list);
    std::string name;
    while (std::getline(names, name, ',')) {
      name = Lower(name.substr(name.find_first_not_of(' ')));
      const auto emitted = kEmitted.find(name);
      if (emitted != kEmitted.end()) {
        manual.insert(emitted->second);
      } else {
        EXPECT_EQ(kIntrinsicsOnly.count(name), 1u) << entry.name << ": " << name;
      }
    }
    if (manual.count("f16c") != 0) manual.insert("avx");
    if (manual.count("abm") != 0) manual.insert("popcnt");
    std::set<std::string> ours;
    for (const std::string& feature : Features(*target)) {
      if (unlisted.count(feature) == 0) ours.insert(feature);
    }
    for (const std::string& feature : unlisted) manual.erase(feature);
    EXPECT_EQ(ours, manual) << entry.name;
  }
  for (size_t i = 0; i < kCompilerTargetCount; ++i) {
    if (Release(kCompilerTargets[i].release.text()) > 1202) {
      EXPECT_EQ(documented.count(kCompilerTargets[i].name.text()), 1u)
          << kCompilerTargets[i].name.text();
    }
  }
}

}  // namespace

}  // namespace cpuidlib
