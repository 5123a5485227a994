// SPDX-License-Identifier: MIT
#include "features/x86_64_level.h"

#include "record/snapshot_bits.h"

namespace cpuidlib {

namespace {

// The psABI's lists by CPUID bit. OSFXSR (CR4) and SCE (EFER) are not CPUID
// bits, and Intel sets the SYSCALL bit only in 64-bit mode, so v1 is long
// mode and the rest of its list. v3's OSXSAVE is read as XSAVE for what the
// processor has.
constexpr cpuidlib_feature kV1[] = {
    CPUIDLIB_FEATURE_LM,   CPUIDLIB_FEATURE_CMOV, CPUIDLIB_FEATURE_CX8, CPUIDLIB_FEATURE_FPU,
    CPUIDLIB_FEATURE_FXSR, CPUIDLIB_FEATURE_MMX,  CPUIDLIB_FEATURE_SSE, CPUIDLIB_FEATURE_SSE2,
};
constexpr cpuidlib_feature kV2[] = {
    CPUIDLIB_FEATURE_CX16,  CPUIDLIB_FEATURE_LAHF_LM, CPUIDLIB_FEATURE_POPCNT,
    CPUIDLIB_FEATURE_PNI,   CPUIDLIB_FEATURE_SSE4_1,  CPUIDLIB_FEATURE_SSE4_2,
    CPUIDLIB_FEATURE_SSSE3,
};
constexpr cpuidlib_feature kV3[] = {
    CPUIDLIB_FEATURE_AVX,  CPUIDLIB_FEATURE_AVX2,  CPUIDLIB_FEATURE_BMI1,
    CPUIDLIB_FEATURE_BMI2, CPUIDLIB_FEATURE_F16C,  CPUIDLIB_FEATURE_FMA,
    CPUIDLIB_FEATURE_ABM,  CPUIDLIB_FEATURE_MOVBE, CPUIDLIB_FEATURE_OSXSAVE,
};
constexpr cpuidlib_feature kV4[] = {
    CPUIDLIB_FEATURE_AVX512F,  CPUIDLIB_FEATURE_AVX512BW, CPUIDLIB_FEATURE_AVX512CD,
    CPUIDLIB_FEATURE_AVX512DQ, CPUIDLIB_FEATURE_AVX512VL,
};

struct Level {
  const cpuidlib_feature* features;
  size_t count;
};

template <size_t N>
constexpr Level Of(const cpuidlib_feature (&features)[N]) {
  return Level{features, N};
}

constexpr Level kLevels[] = {Of(kV1), Of(kV2), Of(kV3), Of(kV4)};

enum class Answer { kNo, kYes, kUnknown };

// The highest level whose list and every lower one are all there.
template <typename Test>
int32_t HighestLevel(Test test) {
  int32_t level = 0;
  for (const Level& next : kLevels) {
    bool unknown = false;
    for (size_t i = 0; i < next.count; ++i) {
      const Answer answer = test(next.features[i]);
      if (answer == Answer::kNo) return level;
      if (answer == Answer::kUnknown) unknown = true;
    }
    if (unknown) return -1;
    ++level;
  }
  return level;
}

}  // namespace

int32_t LevelFromFeatures(const cpuidlib_snapshot& snapshot) {
  return HighestLevel([&](cpuidlib_feature f) {
    const cpuidlib_feature bit = f == CPUIDLIB_FEATURE_OSXSAVE ? CPUIDLIB_FEATURE_XSAVE : f;
    return TestBit(snapshot.has, bit) ? Answer::kYes : Answer::kNo;
  });
}

int32_t UsableLevelFromFeatures(const cpuidlib_snapshot& snapshot) {
  return HighestLevel([&](cpuidlib_feature f) {
    if (TestBit(snapshot.usable, f)) return Answer::kYes;
    if (!TestBit(snapshot.has, f)) return Answer::kNo;
    return snapshot.xcr0_known != 0 ? Answer::kNo : Answer::kUnknown;
  });
}

}  // namespace cpuidlib
