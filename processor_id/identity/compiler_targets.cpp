// SPDX-License-Identifier: MIT
#include "identity/compiler_targets.h"

#include <cpuid_library/snapshot.h>

#include "signatures/signature_key.h"

namespace cpuidlib {

#define F(id) (CPUIDLIB_FEATURE_##id + 1)

// Each target as GCC's manual of the release named describes it (x86
// Options, -march=), reduced to what the compiler emits on its own. In
// 32-bit code SAHF is always there; LAHF_LM is its 64-bit bit. F16C
// brings AVX with it (lujiazui).
constexpr TargetRow kCompilerTargets[] = {
    {"i386", nullptr, "GCC 12.2", {F(FPU)}},
    {"i486", "i386", "GCC 12.2", {}},
    {"pentium", "i486", "GCC 12.2", {F(CX8)}},
    {"lakemont", nullptr, "GCC 12.2", {F(CX8)}},
    {"pentium-mmx", "pentium", "GCC 12.2", {F(MMX)}},
    {"pentiumpro", "pentium", "GCC 12.2", {F(CMOV)}},
    {"pentium2", "pentiumpro", "GCC 12.2", {F(MMX)}},
    {"pentium3", "pentium2", "GCC 12.2", {F(SSE)}},
    {"pentium-m", "pentium3", "GCC 12.2", {F(SSE2)}},
    {"pentium4", "pentium3", "GCC 12.2", {F(SSE2)}},
    {"prescott", "pentium4", "GCC 12.2", {F(PNI)}},
    {"nocona", "prescott", "GCC 12.2", {F(LM), F(CX16)}},
    {"core2", "nocona", "GCC 12.2", {F(SSSE3), F(LAHF_LM)}},
    {"nehalem", "core2", "GCC 12.2", {F(SSE4_1), F(SSE4_2), F(POPCNT)}},
    {"westmere", "nehalem", "GCC 12.2", {}},
    {"sandybridge", "westmere", "GCC 12.2", {F(AVX)}},
    {"ivybridge", "sandybridge", "GCC 12.2", {F(F16C)}},
    {"haswell", "ivybridge", "GCC 12.2", {F(AVX2), F(BMI1), F(BMI2), F(FMA), F(ABM), F(MOVBE)}},
    {"broadwell", "haswell", "GCC 12.2", {}},
    {"skylake", "broadwell", "GCC 12.2", {}},
    {"skylake-avx512",
     "skylake",
     "GCC 12.2",
     {F(AVX512F), F(AVX512CD), F(AVX512BW), F(AVX512DQ), F(AVX512VL)}},
    {"cascadelake", "skylake-avx512", "GCC 12.2", {F(AVX512_VNNI)}},
    {"cooperlake", "cascadelake", "GCC 12.2", {F(AVX512_BF16)}},
    {"cannonlake", "skylake-avx512", "GCC 12.2", {F(AVX512IFMA), F(AVX512VBMI)}},
    {"icelake-client",
     "cannonlake",
     "GCC 12.2",
     {F(AVX512_VBMI2), F(AVX512_VNNI), F(AVX512_BITALG), F(AVX512_VPOPCNTDQ), F(GFNI)}},
    {"icelake-server", "icelake-client", "GCC 12.2", {}},
    {"rocketlake", "icelake-client", "GCC 12.2", {}},
    {"tigerlake", "icelake-client", "GCC 12.2", {}},
    {"sapphirerapids", "icelake-server", "GCC 12.2", {F(AVX512_BF16), F(AVX512_FP16), F(AVX_VNNI)}},
    {"emeraldrapids", "sapphirerapids", "GCC 13.1", {}},
    {"graniterapids", "sapphirerapids", "GCC 13.1", {}},
    {"graniterapids-d", "graniterapids", "GCC 14.1", {}},
    {"alderlake", "skylake", "GCC 12.2", {F(AVX_VNNI), F(GFNI)}},
    {"raptorlake", "alderlake", "GCC 13.1", {}},
    {"meteorlake", "alderlake", "GCC 13.1", {}},
    {"arrowlake", "alderlake", "GCC 14.1", {F(AVX_IFMA), F(AVX_VNNI_INT8), F(AVX_NE_CONVERT)}},
    {"arrowlake-s", "arrowlake", "GCC 14.1", {F(AVX_VNNI_INT16)}},
    {"lunarlake", "arrowlake-s", "GCC 14.1", {}},
    {"pantherlake", "arrowlake-s", "GCC 14.1", {}},
    {"bonnell", "core2", "GCC 12.2", {F(MOVBE)}},
    {"silvermont", "bonnell", "GCC 12.2", {F(SSE4_1), F(SSE4_2), F(POPCNT)}},
    {"goldmont", "silvermont", "GCC 12.2", {}},
    {"goldmont-plus", "goldmont", "GCC 12.2", {}},
    {"tremont", "goldmont-plus", "GCC 12.2", {F(GFNI)}},
    {"sierraforest", "alderlake", "GCC 13.1", {F(AVX_IFMA), F(AVX_VNNI_INT8), F(AVX_NE_CONVERT)}},
    {"grandridge", "sierraforest", "GCC 13.1", {}},
    {"clearwaterforest", "sierraforest", "GCC 14.1", {F(AVX_VNNI_INT16)}},
    {"knl", "haswell", "GCC 12.2", {F(AVX512F), F(AVX512CD), F(AVX512ER)}},
    {"knm", "knl", "GCC 12.2", {F(AVX512_VPOPCNTDQ)}},
    {"k6", "pentium", "GCC 12.2", {F(MMX)}},
    {"k6-2", "k6", "GCC 12.2", {F(THREEDNOW)}},
    {"k6-3", "k6-2", "GCC 12.2", {}},
    {"geode", "pentium-mmx", "GCC 12.2", {F(CMOV), F(THREEDNOW), F(THREEDNOWEXT)}},
    {"athlon", "k6-2", "GCC 12.2", {F(CMOV), F(THREEDNOWEXT)}},
    {"athlon-tbird", "athlon", "GCC 12.2", {}},
    {"athlon-xp", "athlon", "GCC 12.2", {F(SSE)}},
    {"k8", "athlon-xp", "GCC 12.2", {F(SSE2), F(LM)}},
    {"k8-sse3", "k8", "GCC 12.2", {F(PNI)}},
    {"amdfam10", "k8-sse3", "GCC 12.2", {F(SSE4A), F(ABM), F(POPCNT), F(CX16), F(LAHF_LM)}},
    {"btver1", "core2", "GCC 12.2", {F(SSE4A), F(ABM), F(POPCNT)}},
    {"btver2", "btver1", "GCC 12.2", {F(SSE4_1), F(SSE4_2), F(AVX), F(F16C), F(BMI1), F(MOVBE)}},
    {"bdver1", "btver1", "GCC 12.2", {F(SSE4_1), F(SSE4_2), F(AVX), F(FMA4), F(XOP)}},
    {"bdver2", "bdver1", "GCC 12.2", {F(BMI1), F(F16C), F(FMA)}},
    {"bdver3", "bdver2", "GCC 12.2", {}},
    {"bdver4", "bdver3", "GCC 12.2", {F(AVX2), F(BMI2), F(MOVBE)}},
    {"znver1", "btver2", "GCC 12.2", {F(AVX2), F(BMI2), F(FMA)}},
    {"znver2", "znver1", "GCC 12.2", {}},
    {"znver3", "znver2", "GCC 12.2", {}},
    {"znver4",
     "znver3",
     "GCC 13.1",
     {F(AVX512F), F(AVX512CD), F(AVX512BW), F(AVX512DQ), F(AVX512VL), F(AVX512IFMA), F(AVX512VBMI),
      F(AVX512_VBMI2), F(AVX512_VNNI), F(AVX512_BITALG), F(AVX512_VPOPCNTDQ), F(AVX512_BF16),
      F(GFNI)}},
    {"znver5", "znver4", "GCC 14.1", {F(AVX_VNNI)}},
    {"winchip-c6", "i486", "GCC 12.2", {F(MMX)}},
    {"winchip2", "winchip-c6", "GCC 12.2", {F(THREEDNOW)}},
    {"c3", "winchip2", "GCC 12.2", {}},
    {"samuel-2", "c3", "GCC 12.2", {}},
    {"c3-2", "pentiumpro", "GCC 12.2", {F(MMX), F(SSE)}},
    {"nehemiah", "c3-2", "GCC 12.2", {}},
    {"esther", "nehemiah", "GCC 12.2", {F(SSE2), F(PNI)}},
    {"nano", "esther", "GCC 12.2", {F(LM), F(SSSE3), F(LAHF_LM)}},
    {"lujiazui",
     "nano",
     "GCC 13.1",
     {F(CX16), F(SSE4_1), F(SSE4_2), F(POPCNT), F(ABM), F(BMI1), F(BMI2), F(MOVBE), F(F16C),
      F(AVX)}},
    {"yongfeng", "lujiazui", "GCC 14.1", {F(AVX2), F(FMA)}},
    {"shijidadao", "yongfeng", "GCC 15.1", {}},
};

#undef F

const size_t kCompilerTargetCount = sizeof kCompilerTargets / sizeof kCompilerTargets[0];
constexpr size_t kTargets = sizeof kCompilerTargets / sizeof kCompilerTargets[0];

namespace {

constexpr RowText<12> kLevelNames[] = {"x86-64", "x86-64-v2", "x86-64-v3", "x86-64-v4"};

bool Usable(const cpuidlib_snapshot& snapshot, cpuidlib_feature feature) {
  const FeatureState state = GetFeatureState(snapshot, feature);
  return state == CPUIDLIB_FEATURE_USABLE || state == CPUIDLIB_FEATURE_STATE_UNKNOWN;
}

// Longer than any line of the table.
constexpr size_t kMaxLine = 64;

// Each target's place below, found by name when the library is built:
// kTargets at the end of its line.
struct Below {
  size_t index[kTargets];
};

constexpr Below FindBelow() {
  Below below{};
  for (size_t i = 0; i < kTargets; ++i) {
    below.index[i] = kTargets;
    for (size_t j = 0; j < kTargets && kCompilerTargets[i].below.text() != nullptr; ++j) {
      if (SameText(kCompilerTargets[j].name.text(), kCompilerTargets[i].below.text())) {
        below.index[i] = j;
        break;
      }
    }
  }
  return below;
}

constexpr Below kBelow = FindBelow();

const TargetRow* TargetBelow(const TargetRow& target) {
  const size_t below = kBelow.index[&target - kCompilerTargets];
  return below < kTargets ? &kCompilerTargets[below] : nullptr;
}

}  // namespace

const TargetRow* FindCompilerTarget(const char* name) {
  if (name == nullptr) return nullptr;
  for (const TargetRow& target : kCompilerTargets) {
    if (SameText(target.name.text(), name)) return &target;
  }
  return nullptr;
}

uint32_t ChooseCompilerTarget(const cpuidlib_snapshot& snapshot, const char* designTarget) {
  // The design's line, from it down; each snapshot of a machine asks.
  const TargetRow* line[kMaxLine];
  size_t depth = 0;
  for (const TargetRow* t = FindCompilerTarget(designTarget); t != nullptr && depth < kMaxLine;
       t = TargetBelow(*t)) {
    line[depth++] = t;
  }
  // From the bottom up: whether a target or one below it adds long mode,
  // and whether it and all below it add only usable instruction sets.
  bool addsLongMode[kMaxLine], allUsable[kMaxLine];
  for (size_t k = depth; k-- > 0;) {
    bool longMode = k + 1 < depth && addsLongMode[k + 1];
    bool usable = k + 1 == depth || allUsable[k + 1];
    ForEachFeatureAdded(*line[k], [&](cpuidlib_feature feature) {
      longMode = longMode || feature == CPUIDLIB_FEATURE_LM;
      usable = usable && Usable(snapshot, feature);
    });
    addsLongMode[k] = longMode;
    allUsable[k] = usable;
  }
  for (size_t k = 0; k < depth; ++k) {
    // A 64-bit design's line ends where 32-bit targets begin (k8 to
    // athlon-xp): its x86-64 level is nearer.
    if (addsLongMode[0] && !addsLongMode[k]) break;
    if (allUsable[k]) return static_cast<uint32_t>(line[k] - kCompilerTargets) + 1;
  }
  const int32_t level =
      snapshot.x86_64_level_usable >= 0 ? snapshot.x86_64_level_usable : snapshot.x86_64_level;
  return level > 0 ? kLevelTargetBase + static_cast<uint32_t>(level) : 0;
}

const char* CompilerTargetName(uint32_t chosen) {
  if (chosen > kLevelTargetBase && chosen <= kLevelTargetBase + 4) {
    return kLevelNames[chosen - kLevelTargetBase - 1].text();
  }
  return chosen >= 1 && chosen <= kCompilerTargetCount ? kCompilerTargets[chosen - 1].name.text()
                                                       : nullptr;
}

}  // namespace cpuidlib
