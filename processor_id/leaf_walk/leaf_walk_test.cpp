// SPDX-License-Identifier: MIT
#include <cpuid_library/leaf_walk.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

using Asked = std::vector<std::pair<uint32_t, uint32_t>>;

Asked Walked(FakeProcessor& processor) {
  Asked walked;
  WalkLeaves(
      processor,
      [](uint32_t leaf, uint32_t subleaf, const CpuidRegisters&, void* context) {
        static_cast<Asked*>(context)->emplace_back(leaf, subleaf);
      },
      &walked);
  return walked;
}

Asked SubleavesOf(const Asked& walked, uint32_t leaf) {
  Asked of;
  for (const auto& asked : walked) {
    if (asked.first == leaf) of.push_back(asked);
  }
  return of;
}

// Each leaf's sub-leaves by its own rule, the ending sub-leaf included.
TEST(WalkLeaves, EachLeafBySubleafRule) {
  FakeProcessor p;
  p.leaves[0] = {0x24, Word("Genu"), Word("ntel"), Word("ineI")};
  p.leaves[1] = {0, 0, 1u << 31, 0};
  p.subleaves[{4, 0}] = {0x121, 0, 0, 0};
  p.subleaves[{4, 1}] = {0x143, 0, 0, 0};  // then a null type at 2
  p.subleaves[{7, 0}] = {2, 0, 0, 0};
  p.subleaves[{0xB, 0}] = {1, 2, 0x100, 0};   // then a null level type at 1
  p.subleaves[{0xD, 0}] = {0x207, 0, 0, 0};   // x87, SSE, AVX, PKRU
  p.subleaves[{0xD, 1}] = {0, 0, 0x1800, 0};  // CET_U and CET_S
  p.subleaves[{0xF, 0}] = {0, 0, 0, 0x2};     // L3 monitoring
  p.subleaves[{0x10, 0}] = {0, 0x6, 0, 0};
  p.subleaves[{0x12, 2}] = {1, 0, 0, 0};  // then EAX[3:0] 0 at 3
  p.subleaves[{0x18, 0}] = {3, 0, 0, 0};
  p.subleaves[{0x1B, 0}] = {1, 0, 0, 0};
  p.subleaves[{0x23, 0}] = {0x5, 0, 0, 0};
  p.leaves[0x40000000] = {0x40000001, Word("KVMK"), Word("VMKV"), Word("M\0\0\0")};
  p.leaves[0x80000000] = {0x80000026, 0, 0, 0};
  p.subleaves[{0x80000020, 0}] = {0, 0x2, 0, 0};
  p.subleaves[{0x80000026, 0}] = {1, 0, 0x100, 0};
  const Asked walked = Walked(p);
  const struct {
    uint32_t leaf;
    std::vector<uint32_t> subleaves;
  } cases[] = {
      {4, {0, 1, 2}},    {7, {0, 1, 2}},       {0xB, {0, 1}},        {0xD, {0, 1, 2, 9, 11, 12}},
      {0x10, {0, 1, 2}}, {0x12, {0, 1, 2, 3}}, {0x18, {0, 1, 2, 3}}, {0x1B, {0, 1}},
      {0x23, {0, 2}},    {0x80000020, {0, 1}}, {0x80000026, {0, 1}}, {0x1A, {0}},
      {0x40000000, {0}}, {0x40000001, {0}},    {0x40000100, {}},     {0xC0000000, {}},
      {0xF, {0, 1}},     {0x80860000, {}},
  };
  for (const auto& c : cases) {
    Asked expected;
    for (uint32_t subleaf : c.subleaves) expected.emplace_back(c.leaf, subleaf);
    EXPECT_EQ(SubleavesOf(walked, c.leaf), expected) << std::hex << c.leaf;
  }
  const std::set<std::pair<uint32_t, uint32_t>> distinct(walked.begin(), walked.end());
  EXPECT_EQ(distinct.size(), walked.size()) << "an answer recorded twice";
}

// Centaur's range on Centaur alone, and no loop past 64 sub-leaves however
// the processor answers.
TEST(WalkLeaves, CentaurRangeAndBoundedLoops) {
  FakeProcessor p;
  p.leaves[0] = {4, Word("Cent"), Word("auls"), Word("aurH")};
  for (uint32_t n = 0; n < 100; ++n) p.subleaves[{4, n}] = {0x121, 0, 0, 0};
  p.leaves[0xC0000000] = {0xC0000001, 0, 0, 0};
  const Asked walked = Walked(p);
  EXPECT_EQ(SubleavesOf(walked, 4).size(), 64u);
  EXPECT_EQ(SubleavesOf(walked, 0xC0000001).size(), 1u);
}

// Transmeta's range, from its base to the highest leaf the base gives.
TEST(WalkLeaves, TransmetaRange) {
  FakeProcessor p;
  p.leaves[0] = {1, Word("Genu"), Word("Mx86"), Word("ineT")};
  p.leaves[0x80860000] = {0x80860007, Word("Tran"), Word("aCPU"), Word("smet")};
  const Asked walked = Walked(p);
  for (uint32_t leaf = 0x80860000; leaf <= 0x80860007; ++leaf) {
    EXPECT_EQ(SubleavesOf(walked, leaf), (Asked{{leaf, 0}})) << std::hex << leaf;
  }
  EXPECT_TRUE(SubleavesOf(walked, 0x80860008).empty());
  EXPECT_TRUE(SubleavesOf(walked, 0xC0000000).empty());
}

}  // namespace
}  // namespace cpuidlib
