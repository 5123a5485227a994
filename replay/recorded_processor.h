#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "processor.h"

// A processor replayed from a CPUID dump. It has CPUID, so its ID flag can be
// toggled; a leaf it was not given reads as four zero registers.
class RecordedProcessor final : public Processor {
 public:
  // Far more than any real processor reports; it bounds the memory that a
  // hostile dump can make us use. Further leaves are dropped.
  static constexpr size_t kMaxLeaves = 4096;

  uint32_t ReadFlags() override { return flags_; }
  void WriteFlags(uint32_t flags) override { flags_ = flags; }
  CpuidRegisters Cpuid(uint32_t leaf) override { return Cpuid(leaf, 0); }

  CpuidRegisters Cpuid(uint32_t leaf, uint32_t subleaf) const;

  // The first answer recorded for a leaf and sub-leaf is kept. False when
  // the leaf is new and dropped, there being kMaxLeaves already.
  bool Record(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& registers);

  size_t LeafCount() const { return leaves_.size(); }

  // The same leaves with the same registers.
  bool operator==(const RecordedProcessor& other) const;

 private:
  std::map<uint64_t, CpuidRegisters> leaves_;
  uint32_t flags_ = 0;
};
