// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cpuid_library/snapshot.h>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

FakeProcessor Intel(uint32_t highestBasic, uint32_t signature) {
  FakeProcessor processor;
  processor.leaves[0] = {highestBasic, Word("Genu"), Word("ntel"), Word("ineI")};
  processor.leaves[1] = {signature, 0, 0, 0};
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  return processor;
}

struct Expected {
  uint32_t level, type, size, ways, line, sets;
};

void ExpectCaches(Processor& processor, const std::vector<Expected>& expected,
                  const std::string& name) {
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  ASSERT_EQ(CacheCount(snapshot), static_cast<int>(expected.size())) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    Cache cache;
    ASSERT_TRUE(GetCache(snapshot, static_cast<int>(i), &cache));
    EXPECT_EQ(cache.level, expected[i].level) << name << " cache " << i;
    EXPECT_EQ(cache.type, expected[i].type) << name << " cache " << i;
    EXPECT_EQ(cache.size, expected[i].size) << name << " cache " << i;
    EXPECT_EQ(cache.ways, expected[i].ways) << name << " cache " << i;
    EXPECT_EQ(cache.line, expected[i].line) << name << " cache " << i;
    EXPECT_EQ(cache.sets, expected[i].sets) << name << " cache " << i;
  }
}

constexpr uint32_t kData = CPUIDLIB_CACHE_DATA, kCode = CPUIDLIB_CACHE_INSTRUCTION,
                   kUnified = CPUIDLIB_CACHE_UNIFIED;

// Leaf 2's descriptors, each read as Intel's table gives it: 0x2C "1st-level
// data cache: 32 KBytes, 8-way set associative, 64 byte line size", 0x30
// its instruction twin, 0x7D "2nd-level cache: 2 MByte, 8-way ... 64byte",
// 0x49 "3rd-level cache: 4MB, 16-way ... 64-byte line size (Intel Xeon
// processor MP, Family 0FH, Model 06H); 2nd-level cache: 4 MByte, 16-way".
TEST(Caches, LeafTwoDescriptorsAsIntelsTableHasThem) {
  const struct {
    const char* name;
    uint32_t signature;
    std::vector<CpuidRegisters> rounds;
    std::vector<Expected> caches;
  } cases[] = {
      {"one round: AL is 1 and no descriptor",
       0x6F6,
       {{0x00302C01, 0, 0, 0x7D}},
       {{1, kData, 32768, 8, 64, 64},
        {1, kCode, 32768, 8, 64, 64},
        {2, kUnified, 2 << 20, 8, 64, 4096}}},
      {"a register with bit 31 set holds none",
       0x6F6,
       {{0x00002C01, 0x80000030, 0, 0}},
       {{1, kData, 32768, 8, 64, 64}}},
      {"0x49 is an L2 but on family 0xF model 6",
       0xF41,
       {{0x00004901, 0, 0, 0}},
       {{2, kUnified, 4 << 20, 16, 64, 4096}}},
      {"0x49 on family 0xF model 6 is an L3",
       0xF61,
       {{0x00004901, 0, 0, 0}},
       {{3, kUnified, 4 << 20, 16, 64, 4096}}},
      {"0x40, 0xF0 and null bytes describe no cache", 0x6F6, {{0x00F04001, 0, 0, 0}}, {}},
      // Earlier editions' sectored L2s, as cpuid -f decodes them: a Celeron
      // of family 0xF with 0x66 "L1 data cache: 8K, 4-way, 64 byte lines"
      // and 0x3B "L2 cache: 128K, 2-way, sectored, 64 byte lines".
      {"a Celeron's 0x3B",
       0xF29,
       {{0x665B5001, 0, 0, 0x003B7040}},
       {{1, kData, 8192, 4, 64, 32}, {2, kUnified, 128 << 10, 2, 64, 1024}}},
      {"0x39: 128K, 4-way", 0xF13, {{0x00003901, 0, 0, 0}}, {{2, kUnified, 128 << 10, 4, 64, 512}}},
      {"0x3A: 192K, 6-way", 0xF13, {{0x00003A01, 0, 0, 0}}, {{2, kUnified, 192 << 10, 6, 64, 512}}},
      {"0x3C: 256K, 4-way",
       0xF13,
       {{0x00003C01, 0, 0, 0}},
       {{2, kUnified, 256 << 10, 4, 64, 1024}}},
      {"0x3D: 384K, 6-way",
       0xF13,
       {{0x00003D01, 0, 0, 0}},
       {{2, kUnified, 384 << 10, 6, 64, 1024}}},
      {"0x3E: 512K, 4-way",
       0xF13,
       {{0x00003E01, 0, 0, 0}},
       {{2, kUnified, 512 << 10, 4, 64, 2048}}},
      {"0x81: 128K, 8-way, 32 byte lines",
       0x686,
       {{0x00008101, 0, 0, 0}},
       {{2, kUnified, 128 << 10, 8, 32, 512}}},
      {"AL 2: two rounds",
       0x673,
       {{0x00002C02, 0, 0, 0}, {0x00003002, 0, 0, 0}},
       {{1, kData, 32768, 8, 64, 64}, {1, kCode, 32768, 8, 64, 64}}},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(2, c.signature);
    processor.leaves[2] = c.rounds[0];
    // A second round's answer: the fake gives sub-leaf 0 each time, so the
    // rounds are told apart by the order they are asked in.
    struct Rounds final : public Processor {
      FakeProcessor* inner;
      std::vector<CpuidRegisters> rounds;
      size_t next = 0;
      uint32_t ReadFlags() override { return inner->ReadFlags(); }
      void WriteFlags(uint32_t flags) override { inner->WriteFlags(flags); }
      CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
      CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
        if (leaf == 2) return rounds[std::min(next++, rounds.size() - 1)];
        return inner->CpuidSubleaf(leaf, subleaf);
      }
    } rounds;
    rounds.inner = &processor;
    rounds.rounds = c.rounds;
    ExpectCaches(rounds, c.caches, c.name);
  }
}

// Leaf 4 is a better source than leaf 2 (which is then not read) and than
// 0x80000006, and leaf 2 than 0x80000006; leaf 4's EAX[25:14] + 1 is kept as
// the sharing ids.
TEST(Caches, TheBetterSourceWins) {
  FakeProcessor processor = Intel(4, 0x906A4);
  processor.leaves[2] = {0x00002C01, 0, 0, 0x7D};
  processor.subleaves[{4, 0}] = {0x7C004121, 0x02C0003F, 0x3F, 0};    // L1d 48 KB, 12-way
  processor.subleaves[{4, 1}] = {0x7C004143, 0x0240003F, 0x7FF, 0};   // L2 1280 KB, 10-way
  processor.subleaves[{4, 2}] = {0x7C0FC163, 0x01C0003F, 0x3FFF, 2};  // L3 8 MB, 8-way, inclusive
  processor.leaves[0x80000006] = {0, 0, 0x01006040, 0};               // an L2 of 256 KB, 8-way
  ExpectCaches(processor,
               {{1, kData, 48 << 10, 12, 64, 64},
                {2, kUnified, 1280 << 10, 10, 64, 2048},
                {3, kUnified, 8 << 20, 8, 64, 16384}},
               "leaf 4");
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  EXPECT_EQ(snapshot.caches[2].sharing_ids, 64u);
  EXPECT_EQ(snapshot.caches[2].inclusive, 1);
  EXPECT_EQ(snapshot.caches[0].inclusive, 0);
  for (const auto& asked : processor.asked) EXPECT_NE(asked.first, 2u) << "leaf 2 read";

  FakeProcessor older = Intel(2, 0x6F6);
  older.leaves[2] = {0x00302C01, 0, 0, 0x7D};        // L1d, L1i 32 KB, L2 2 MB 8-way
  older.leaves[0x80000006] = {0, 0, 0x01006040, 0};  // an L2 of 256 KB, 8-way
  ExpectCaches(older,
               {{1, kData, 32 << 10, 8, 64, 64},
                {1, kCode, 32 << 10, 8, 64, 64},
                {2, kUnified, 2 << 20, 8, 64, 4096}},
               "leaf 2");
}

}  // namespace
}  // namespace cpuidlib
